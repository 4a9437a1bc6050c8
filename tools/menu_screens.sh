#!/usr/bin/env bash
# Plays the menus headless from the program's start and saves the pictures worth looking at after
# a layout change: the splash, the home menu, the tutorial, the loading screen, the map, the play
# dialog, and the marker sliding to the next level after a won level. Usage:
# tools/menu_screens.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${CHAINLINGS_BUILD_DIR:-build}/chainlings"
out="$(realpath -m "${1:-build/screens}")"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

{
    echo "frames 60"; echo "screenshot $out/splash.png"
    echo "frames 140"; echo "screenshot $out/home.png"
    echo "press MenuCanvas/Buttons/TutorialButton"; echo "screenshot $out/tutorial.png"
    echo "press TutorialCanvas/Tutorial/TutorialPanel/CloseButton"
    echo "press MenuCanvas/PlayButton"; echo "frames 20"; echo "screenshot $out/loading.png"
    echo "frames 60"; echo "screenshot $out/map.png"
    echo "press MapCanvas/ScrollView/Pages/Page1/Level1"; echo "frames 30"
    echo "screenshot $out/play_dialog.png"
    echo "press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton"; echo "frames 70"
    # Level 1 wants ten blue and ten green: a row of each, twice over, wins it.
    for colour in 0 1; do
        drag="drag"
        for c in 0 1 2 3 4 5; do echo "place 0 $c 1 $colour"; drag+=" 0,$c"; done
        for c in 5 4 3 2 1 0; do echo "place 1 $c 1 $colour"; drag+=" 1,$c"; done
        echo "frames 300"; echo "$drag"; echo "settle"
    done
    echo "frames 1500"; echo "press PopupCanvas/WinPopup/NextButton"; echo "frames 70"
    echo "frames 30"; echo "screenshot $out/marker_slide.png"
    echo "frames 60"; echo "screenshot $out/next_level_dialog.png"
} | "$game" --headless --data-dir "$data/prefs" --script - >/dev/null 2>&1
echo "screenshots in $out"
