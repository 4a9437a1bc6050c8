#!/usr/bin/env bash
# Headless screenshots of the cards of new things, each on the level that brings it (read from the
# game itself), the bomb and blitz cards pointing at their piece, the pause popup's cards, two
# failure popups, and the ending after the last level with the map after it.
# Usage: tools/card_screens.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${CHAINLINGS_BUILD_DIR:-build}"
out="$(realpath -m "${1:-build/screens/cards}")"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

run() {  # GAME LEVEL, then the script on standard input
    "$build/$1" --headless --scene GameScene --level "$2" --data-dir "$data/prefs" --script - 2>/dev/null
}

# Each level that brings something, with a fresh store: every card it shows, one after the other
# (a picture taken after the last card has gone is dropped).
levels=$(echo "cards" | run chainlings 1 | python3 -c 'import json,sys; print(*sorted(set(json.loads(sys.stdin.readline())["firstLevels"].values())))')
for level in $levels; do
    rm -rf "$data/prefs"
    { echo "cards on"; echo "frames 330"
      for n in 1 2 3; do echo "cards"; echo "screenshot $out/level${level}_card$n.png"; echo "press CardCanvas/Card"; echo "frames 25"; done
    } | run chainlings "$level" | grep '"showing"' | tail -n +2 | python3 -c '
import json, sys, os
for n, line in enumerate(sys.stdin, 1):
    shown = json.loads(line)["showing"]
    if shown: print("level '"$level"' card", n, shown)
    else: os.remove("'"$out/level${level}_card"'%d.png" % n)'
done

# The first bomb and the first blitz on the board of a level that brings nothing else.
rm -rf "$data/prefs"
{ echo "cards on"; echo "frames 330"
  echo "place 2 1 2 3"; echo "frames 25"; echo "screenshot $out/bomb_card.png"; echo "press CardCanvas/Card"; echo "frames 3"
  echo "place 6 4 4 0"; echo "frames 25"; echo "screenshot $out/blitz_card.png"; echo "press CardCanvas/Card"; echo "frames 3"
} | run chainlings 1 >/dev/null

# The level's cards again from the pause popup, after its own has been taken away.
rm -rf "$data/prefs"
{ echo "cards on"; echo "frames 330"; echo "press CardCanvas/Card"; echo "frames 5"
  echo "press HUDCanvas/HUDBar/PauseButton"; echo "frames 25"; echo "screenshot $out/pause_with_cards.png"
  echo "press PopupCanvas/PausePopup/CardsButton"; echo "frames 25"; echo "screenshot $out/pause_card_again.png"
} | run chainlings 4 >/dev/null

# Failure popups after the random player's attempts: the line under the goals says how close it came.
for level in 2 13; do
    rm -rf "$data/prefs"
    { echo "botplay random end"; echo "frames 60"; echo "find PopupCanvas/LosePopup/Hint"
      echo "screenshot $out/failure_level$level.png"
    } | run chainlings_bot "$level" | grep -o '"text":"[^"]*"' | sed "s/^/level $level failure: /"
done

# A player with every level but the last won wins it: the ending, then the map.
rm -rf "$data/prefs"; mkdir -p "$data/prefs"
python3 - "$data/prefs/PlayerPrefs.txt" <<'PY'
import sys
entries = []
for level in range(1, 120):
    entries += [f"LevelStar-{level} : {2 if level % 7 == 0 else 3} : System.Int32",
                f"LevelHighScore-{level} : 20000 : System.Int32",
                f"LevelUnlocked-{level + 1} : True : System.Boolean"]
open(sys.argv[1], "w").write(" ; ".join(entries))
PY
{ echo "botplay win"; echo "frames 60"; echo "screenshot $out/victory_120.png"
  echo "press PopupCanvas/WinPopup/NextButton"; echo "frames 120"; echo "screenshot $out/ending.png"
  echo "press EndingCanvas/EndingPanel/MapButton"; echo "frames 200"; echo "screenshot $out/map_after_ending.png"
} | run chainlings_bot 120 >/dev/null

echo "$out"
