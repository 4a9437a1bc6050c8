#!/usr/bin/env bash
# Plays the game scene headless and saves the pictures worth looking at after a layout change:
# the opening banner, a chain being drawn, a bomb blast, the HUD mid-level, the victory banner,
# the victory popup, the failure popup and the pause popup. Usage: tools/game_screens.sh [OUT_DIR [FLAGS...]]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${CHAINLINGS_BUILD_DIR:-build}/chainlings"
out="$(realpath -m "${1:-build/screens}")"
shift $(($# > 0 ? 1 : 0))
shape=("$@")  # further flags for the game, e.g. --screen 390x844 --safe-insets 47,0,34,0
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

run() {  # LEVEL, then the script on standard input
    rm -rf "$data/prefs"
    "$game" --headless "${shape[@]}" --scene GameScene --level "$1" --data-dir "$data/prefs" --script - >/dev/null 2>&1
}

# Twelve pieces of one colour along the top two rows, and the drag that chains them.
twelve() {
    local drag="drag"
    for c in 0 1 2 3 4 5; do echo "place 0 $c 1 $1"; drag+=" 0,$c"; done
    for c in 5 4 3 2 1 0; do echo "place 1 $c 1 $1"; drag+=" 1,$c"; done
    echo "$drag"
}

{
    echo "frames 170"; echo "screenshot $out/opening_banner.png"; echo "frames 140"
    echo "place 3 0 1 0"; echo "place 3 1 2 0"; echo "place 3 2 1 0"
    echo "drag 3,0 3,1 3,2"; echo "frames 8"; echo "screenshot $out/bomb_blast.png"; echo "settle"
    twelve 0; echo "settle"; echo "screenshot $out/hud_mid_level.png"
    twelve 1; echo "settle"; echo "frames 60"; echo "screenshot $out/victory_banner.png"
    echo "frames 1500"; echo "screenshot $out/victory_popup.png"
} | run 1

{
    echo "frames 310"
    echo "place 2 1 1 1"; echo "place 2 2 1 1"; echo "place 3 3 1 1"
    echo "pointer down 153 313"; echo "frames 1"; echo "pointer move 211 313"; echo "frames 1"
    echo "pointer move 269 371"; echo "frames 1"; echo "screenshot $out/chain_drawn.png"
    echo "pointer up 269 371"; echo "frames 1"; echo "settle"
    echo "press HUDCanvas/HUDBar/PauseButton"; echo "screenshot $out/pause_popup.png"
    echo "press PopupCanvas/PausePopup/ResumeButton"
    echo "frames 4800"; echo "screenshot $out/failure_popup.png"
} | run 7

echo "$out"
