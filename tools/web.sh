#!/usr/bin/env bash
# Builds the game for web browsers into build-web/site/ (a static folder any web server can host):
#   tools/web.sh          build
#   tools/web.sh serve    build, then serve the site on 127.0.0.1 (PORT, default 8080)
#   tools/web.sh zip      build, then pack the site in build-web/chainlings-web.zip for game portals
# Toolchain: Debian's emscripten. SDL2 is built once from Debian's libsdl2 source package and kept
# in build-web/sdl2; nothing is fetched from anywhere but Debian.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
# Debian's emscripten runs its optimiser under the system's Node.js, which looks for acorn here.
export NODE_PATH=/usr/share/nodejs
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
jobs=${CHAINLINGS_JOBS:-$(nproc)}

# Chromium and playwright-core (tests/web) too: the build runs the game once to split its module.
CHAINLINGS_WITH_WEB=1 CHAINLINGS_WITH_WEB_TESTS=1 tools/setup.sh
. tools/lock_wait.sh

# SDL2 from Debian's own source package, built for the browser; again whenever these options change.
# Only what the game uses; no threads (a page with threads must be cross-origin isolated). The page
# draws with WebGL: SDL's software renderer, its blitters and RLE, YUV pictures and its other
# video and audio drivers stay out of the module (SDL_LEAN_AND_MEAN); the library aims at size and
# is optimised with the game at link time.
sdl_options=(-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
  -DSDL_HIDAPI=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF
  -DSDL_OPENGL=OFF "-DCMAKE_C_FLAGS_RELEASE=-Oz -flto -DNDEBUG -DSDL_LEAN_AND_MEAN=1")
# SDL's resampler filter is 20 KB of stored numbers; tools/sdl2-web has it made on first use instead,
# in place of the header it reproduces (known by its hash: another SDL keeps its own).
resampler=tools/sdl2-web/SDL_audio_resampler_filter.h
resampler_stored=5f63c94b455d30d1ddd8ace63b80d962e1375d6a0a7eda52873919c325eb3a47
sdl_recipe="${sdl_options[*]} $(sha256sum "$resampler" | cut -c1-16)"
sdl_prefix=$out/sdl2
if [ ! -f "$sdl_prefix/lib/libSDL2.a" ] || [ "$(cat "$sdl_prefix/options" 2>/dev/null)" != "$sdl_recipe" ]; then
  if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "No deb-src entry for Debian's sources; as root, tools/web.sh adds one." >&2
      exit 1
    fi
    . /etc/os-release
    cat >/etc/apt/sources.list.d/chainlings-deb-src.sources <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt_get update -qq
  fi
  rm -rf "$out/sdl2-source" "$out/sdl2-build" "$sdl_prefix"
  mkdir -p "$out/sdl2-source"
  (cd "$out/sdl2-source" && apt-get source --download-only libsdl2 >/dev/null 2>&1 &&
     dpkg-source -x --no-check ./libsdl2_*.dsc src >/dev/null)
  stored=$out/sdl2-source/src/src/audio/SDL_audio_resampler_filter.h
  if echo "$resampler_stored  $stored" | sha256sum --check --status; then
    cp "$resampler" "$stored"
  else
    echo "tools/web.sh: this SDL's resampler filter is not the one $resampler makes; SDL keeps its own" >&2
  fi
  emcmake cmake -S "$out/sdl2-source/src" -B "$out/sdl2-build" -DCMAKE_INSTALL_PREFIX="$sdl_prefix" \
    "${sdl_options[@]}" >/dev/null
  cmake --build "$out/sdl2-build" -j"$jobs" >/dev/null
  cmake --install "$out/sdl2-build" >/dev/null
  echo "$sdl_recipe" >"$sdl_prefix/options"
fi

# The data folder (level text, and art baked by tools that run on this machine).
cmake -S . -B "$out/host" -DCHAINLINGS_TESTS=OFF -DCHAINLINGS_BENCHMARKS=OFF >/dev/null
# Made afresh each time: an atlas that is no longer declared must not ride along in the package.
rm -rf "$out/host/data"
cmake --build "$out/host" -j"$jobs" --target chainlings_assets
# The first screen waits only for the start-up art and the small files (level text, atlas
# manifests); the other pictures and the font (the start-up scene draws no text) come after the
# first frame, as files of their own the page fetches in the order the scenes need them.
first=$out/host/data-first
later=$out/host/data-later
rm -rf "$first" "$later"
cp -a "$out/host/data" "$first"
mkdir -p "$later"
for file in "$first"/baked/*.png "$first"/baked/font*.ttf "$first"/baked/lang; do
  [ "$(basename "$file")" = startup.png ] || mv "$file" "$later/"
done
# The level curve is the bot's plan of the levels; the game never reads it.
rm "$first/LevelCurve.txt"
# The pixels packed for the desktop's first frame: the browser decodes the PNG.
rm -f "$first"/baked/*.lz4
# The start-up picture is paid for on the first screen: 256 colours with light dithering (full
# dithering leaves stray dots in the sun's glow, none leaves rings), then a lossless WebP of it,
# which the page has the browser decode before the game starts. The PNG, packed tighter, stays
# beside it for a browser that cannot.
startup=$out/host/startup
pngquant --force --speed 1 --strip --floyd=0.5 256 -o "$startup.png" "$first/baked/startup.png"
rm "$first/baked/startup.png"
zopflipng -y --iterations=15 --filters=0me "$startup.png" "$startup.png" >/dev/null
cwebp -quiet -lossless -z 9 -exact "$startup.png" -o "$startup.webp"

# CI treats warnings as errors, here as in the other builds.
werror=${CHAINLINGS_WERROR:-OFF}
[ "${CI:-}" = true ] && werror=ON
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release -DCHAINLINGS_TESTS=OFF \
  -DCHAINLINGS_BENCHMARKS=OFF -DCHAINLINGS_WERROR="$werror" "${launcher[@]}" \
  -DCHAINLINGS_WEB_SDL2="$sdl_prefix" >/dev/null
cmake --build "$out/wasm" -j"$jobs" --target chainlings
# The start-up package: a line of JSON naming each file as [path, size], then the files' bytes
# (web/pre.js unpacks it into /data before the game starts).
python3 - "$first" "$out/chainlings.data" <<'PY'
import json, os, sys
root, package = sys.argv[1], sys.argv[2]
files = sorted(os.path.relpath(os.path.join(folder, name), root)
               for folder, _, names in os.walk(root) for name in names)
contents = [open(os.path.join(root, f), "rb").read() for f in files]
with open(package, "wb") as out:
    out.write(json.dumps([["/data/" + f, len(c)] for f, c in zip(files, contents)], separators=(",", ":")).encode() + b"\n")
    for c in contents:
        out.write(c)
PY

# The fonts, the catalogues and the home menu's art first (a language's own font and catalogue
# before the art the home menu waits for, so they are there for its first text), then the map's,
# then the game scene's; the rest after.
fonts=$(cd "$later" && ls font-*.ttf 2>/dev/null || true)
later_order=(font.ttf $fonts lang common.png menus.png game.png map.png board.png fx.png)

# The module in two: what a start-up runs into the home menu stays on the first screen, the rest
# comes after the first frame. What runs is seen in a site made with the instrumented module.
profiled=$out/profile-site
rm -rf "$profiled" "$out/split"
mkdir -p "$profiled"
cp "$out/wasm/site/chainlings."{wasm,js} "$out/chainlings.data" "$startup."{webp,png} web/index.html web/page.css "$profiled"
node tools/web_site.js --no-copies "$profiled" "$later" "${later_order[@]}" >/dev/null
with_folder_lock tests/web npm ci --prefix tests/web --no-audit --no-fund --loglevel=error >/dev/null
node tools/web_split.js "$profiled" "$out/wasm/site/chainlings.wasm.orig" "$out/wasm/wasm-features" "$out/split"

# The site: the game, the page around it, its manifest and icons, the later art, and the service
# worker that keeps this build's files for playing offline; each with a Brotli and a gzip copy.
site=$out/site
rm -rf "$site"
mkdir -p "$site"
cp "$out/split/chainlings."{wasm,deferred.wasm} "$out/chainlings.data" "$startup."{webp,png} web/index.html \
  web/page.css web/manifest.webmanifest "$site"
# Emscripten's own pass only strips the script's spaces; terser (npm, tools/minify) also shortens
# its local names and folds its code. Properties keep their names: the page reads them.
with_folder_lock tools/minify npm ci --prefix tools/minify --no-audit --no-fund --loglevel=error >/dev/null
tools/minify/node_modules/.bin/terser "$out/wasm/site/chainlings.js" --compress --mangle -o "$site/chainlings.js"
cp assets/art/icon/chainlings.svg "$site/icon.svg"
for size in 192 512; do
  rsvg-convert -w $size -h $size -o "$site/icon-$size.png" assets/art/icon/chainlings.svg
done
# The icon for launchers that cut it to their own shape: the picture inside the middle 70 %, on
# the page's colour to the edges.
python3 - assets/art/icon/chainlings.svg "$out/icon-maskable.svg" <<'PY'
import re, sys
icon = open(sys.argv[1], encoding="utf-8").read()
inner = re.sub(r"^.*?<svg[^>]*>", "", icon, count=1, flags=re.S).rsplit("</svg>", 1)[0]
open(sys.argv[2], "w", encoding="utf-8").write(
    '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="512" height="512">'
    '<rect width="512" height="512" fill="#1a1a26"/>'
    '<svg x="77" y="77" width="358" height="358" viewBox="0 0 256 256">' + inner + '</svg></svg>')
PY
rsvg-convert -w 512 -h 512 -o "$site/icon-maskable-512.png" "$out/icon-maskable.svg"
# Phone pictures for the install dialog.
cp web/screenshots/*.jpg "$site/"
build_id=$(node tools/web_site.js "$site" "$later" "${later_order[@]}")
echo "web build $build_id in $site"

# One folder for portals that take an archive: the files as they stand (a portal's server sends
# them raw or compresses them itself), so the compressed copies stay out.
if [ "${1:-}" = zip ]; then
  python3 - "$site" "$out/chainlings-web.zip" <<'PY'
import os, sys, zipfile
site, archive = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for folder, _, names in sorted(os.walk(site)):
        for name in sorted(names):
            if not name.endswith((".br", ".gz")):
                path = os.path.join(folder, name)
                z.write(path, os.path.relpath(path, site))
PY
  echo "packed $out/chainlings-web.zip"
fi

if [ "${1:-}" = serve ]; then
  port=${PORT:-8080}
  echo "serving http://127.0.0.1:$port/"
  exec node tools/web_serve.js "$site" "$port"
fi
