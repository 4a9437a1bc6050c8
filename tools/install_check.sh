#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and makes both packages, then moves the source and
# build trees out of the way and plays level 1 with the installed game and with the unpacked
# .tar.gz, from /: the level must start and a chain must score. Also validates the desktop entry and
# the AppStream metainfo.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build_dir=$(realpath "${CHAINLINGS_BUILD_DIR:-build}")
CHAINLINGS_WITH_PACKAGING=1 tools/setup.sh

work=$(mktemp -d)
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
(cd "$build_dir" && cpack -G "DEB;TGZ" -B "$work/packages" >/dev/null)
desktop-file-validate "$work/prefix/share/applications/chainlings.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/org.chainlings.Chainlings.metainfo.xml" >/dev/null
mkdir "$work/unpacked"
tar -xzf "$work"/packages/chainlings-*.tar.gz -C "$work/unpacked"
deb=$(echo "$work"/packages/chainlings_*.deb)
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || { echo "install check: $deb does not depend on SDL2" >&2; exit 1; }

# Nothing may lean on the trees the game was built from.
moved=()
restore() {
  for ((i = ${#moved[@]} - 1; i >= 0; i--)); do mv "${moved[i]}.away" "${moved[i]}"; done
  rm -rf "$work"
}
trap restore EXIT
for tree in "$source_dir" "$build_dir"; do
  if [ -d "$tree" ]; then
    mv "$tree" "$tree.away"
    moved+=("$tree")
  fi
done

play_level_one() {
  local game=$1 answers
  answers=$(cd / && "$game" --headless --script - --scene GameScene --level 1 --data-dir "$work/prefs" 2>/dev/null <<'END'
scene
frames 310
place 0 0 1 0
place 0 1 1 0
place 0 2 1 0
drag 0,0 0,1 0,2
settle
stat
END
  ) || { echo "install check: $game failed: $answers" >&2; return 1; }
  grep -q '"scene":"GameScene"' <<<"$answers" || { echo "install check: $game did not start level 1" >&2; return 1; }
  grep -q '"level":1,.*"score":[1-9]' <<<"$answers" || { echo "install check: no score from $game: $answers" >&2; return 1; }
  echo "install check: $game started level 1, and a chain scored"
}
play_level_one "$work/prefix/bin/chainlings"
play_level_one "$(echo "$work"/unpacked/chainlings-*/bin/chainlings)"
echo "install check: $(basename "$deb") is $(stat -c %s "$deb") bytes"
