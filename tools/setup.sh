#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when any is missing.
set -euo pipefail
. "$(dirname "$0")/lock_wait.sh"

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libstb-dev nlohmann-json3-dev liblz4-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin fonts-comfortaa fonts-motoya-l-maruberi python3-fonttools gettext
  strace
)
# The fuzz build needs clang and its sanitizer runtime (tools/fuzz.sh asks for them); the
# sanitizer build of CI uses g++ and needs nothing more.
if [ "${CHAINLINGS_WITH_CLANG:-0}" = 1 ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
# The web build (tools/web.sh): Emscripten, dpkg-dev to unpack SDL2's Debian source package, the
# start-up picture's packers, and npm for the script's minifier (a machine whose Node.js came with
# its own npm keeps that one).
if [ "${CHAINLINGS_WITH_WEB:-0}" = 1 ] || [ "${CHAINLINGS_WITH_WEB_TESTS:-0}" = 1 ]; then
  packages+=(emscripten node-acorn dpkg-dev python3 brotli pngquant zopfli webp)
  command -v npm >/dev/null || packages+=(npm)
fi
# The browser tests (tools/web_test.sh): Chromium, and playwright-core from npm.
if [ "${CHAINLINGS_WITH_WEB_TESTS:-0}" = 1 ]; then
  packages+=(chromium)
fi

# Packaging (tools/install_check.sh) checks the desktop entry and reads the run-time dependencies
# off the binary.
if [ "${CHAINLINGS_WITH_PACKAGING:-0}" = 1 ]; then
  packages+=(desktop-file-utils appstream dpkg-dev file)
fi

# The window benchmark (tools/window_bench.sh) runs the game on a virtual display and clicks it.
if [ "${CHAINLINGS_WITH_WINDOW_BENCH:-0}" = 1 ]; then
  packages+=(xvfb xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
