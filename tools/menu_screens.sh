#!/usr/bin/env bash
# Plays the menus headless from the program's start and saves the pictures worth looking at after
# a layout change: the splash, the home menu, its settings and their list of languages, the
# tutorial's first and last pages, the loading
# screen, the map, the play dialog, and the marker sliding to the next level after a won level;
# then the map's five chapters for a player part-way through each, and the marker's slide from
# level 24 over the seam onto the second page, several frames of it. Usage:
# tools/menu_screens.sh [OUT_DIR [FLAGS...]]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${CHAINLINGS_BUILD_DIR:-build}/chainlings"
out="$(realpath -m "${1:-build/screens}")"
shift $(($# > 0 ? 1 : 0))
shape=("$@")  # further flags for the game, e.g. --screen 390x844 --safe-insets 47,0,34,0
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Level 1 wants ten blue and ten green: a row of each, twice over, wins it.
win_level_one() {
    for colour in 0 1; do
        local drag="drag"
        for c in 0 1 2 3 4 5; do echo "place 0 $c 1 $colour"; drag+=" 0,$c"; done
        for c in 5 4 3 2 1 0; do echo "place 1 $c 1 $colour"; drag+=" 1,$c"; done
        echo "frames 300"; echo "$drag"; echo "settle"
    done
}

# A store in which levels 1 .. $1 - 1 are won (one to three stars) and level $1 is open.
progress_to() {
    local records=() level
    for ((level = 2; level <= $1; level++)); do records+=("LevelUnlocked-$level : True : System.Boolean"); done
    for ((level = 1; level < $1; level++)); do records+=("LevelStar-$level : $((level % 3 + 1)) : System.Int32"); done
    mkdir -p "$data/prefs"
    local IFS=";"
    echo "${records[*]}" | sed 's/;/ ; /g' > "$data/prefs/PlayerPrefs.txt"
}

tutorial="TutorialCanvas/Tutorial/TutorialPanel"
settings="SettingsCanvas/Settings"
{
    echo "frames 60"; echo "screenshot $out/splash.png"
    echo "frames 140"; echo "screenshot $out/home.png"
    echo "press MenuCanvas/Buttons/SettingsButton"; echo "frames 20"; echo "screenshot $out/settings.png"
    echo "press $settings/SettingsPanel/Language/Choice"; echo "screenshot $out/settings_languages.png"
    echo "press $settings/Languages/Panel/CloseButton"; echo "press $settings/SettingsPanel/CloseButton"
    echo "press MenuCanvas/Buttons/TutorialButton"; echo "frames 20"; echo "screenshot $out/tutorial_first.png"
    echo "press $tutorial/NextButton"; echo "press $tutorial/NextButton"; echo "screenshot $out/tutorial_last.png"
    echo "press $tutorial/CloseButton"
    echo "press MenuCanvas/PlayButton"; echo "frames 20"; echo "screenshot $out/loading.png"
    echo "frames 60"; echo "screenshot $out/map.png"
    echo "press MapCanvas/ScrollView/Pages/Page1/Level1"; echo "frames 30"
    echo "screenshot $out/play_dialog.png"
    echo "press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton"; echo "frames 70"
    win_level_one
    echo "frames 1500"; echo "press PopupCanvas/WinPopup/NextButton"; echo "frames 70"
    echo "frames 30"; echo "screenshot $out/marker_slide.png"
    echo "frames 60"; echo "screenshot $out/next_level_dialog.png"
} | "$game" --headless "${shape[@]}" --data-dir "$data/prefs" --script - >/dev/null 2>&1

# One player on each chapter; the map opens on the page of the marker.
for reached in 10 30 55 80 110; do
    rm -rf "$data/prefs"; progress_to "$reached"
    page=$(( (reached - 1) / 24 + 1 ))
    printf 'frames 200\nload LevelSelect\nframes 30\nscreenshot %s\n' "$out/map_page_$page.png" |
        "$game" --headless "${shape[@]}" --data-dir "$data/prefs" --script - >/dev/null 2>&1
done

# Level 24 is played on level 1's board and goals, so that the same moves win it; the win sends the
# marker from page 1 over the seam to level 25.
cp -r assets "$data/assets"
cp assets/MapData/LevelData-1.txt "$data/assets/MapData/LevelData-24.txt"
for table in LevelSetting1 LevelSetting2; do
    awk -F'\t' -v OFS='\t' 'NR == FNR { if ($1 == 1) row = $0; next } $1 == 24 { $0 = row; $1 = 24 } { print }' \
        "assets/$table.txt" "assets/$table.txt" > "$data/assets/$table.txt"
done
rm -rf "$data/prefs"; progress_to 24
{
    echo "frames 200"; echo "load LevelSelect"; echo "frames 30"
    echo "press MapCanvas/ScrollView/Pages/Page1/Level24"; echo "frames 30"
    echo "press ConfirmPlayMenu/ConfirmPlayPopup/PlayButton"; echo "frames 70"
    win_level_one
    echo "frames 1500"; echo "press PopupCanvas/WinPopup/NextButton"; echo "frames 64"
    for shot in 0 1 2 3 4 5 6 7; do echo "frames 9"; echo "screenshot $out/seam_slide_$shot.png"; done
    echo "frames 40"; echo "screenshot $out/seam_slide_dialog.png"
} | "$game" --headless "${shape[@]}" --data-dir "$data/prefs" --assets "$data/assets" --script - >/dev/null 2>&1
echo "screenshots in $out"
