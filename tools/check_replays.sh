#!/usr/bin/env bash
# Records a handful of attempts across levels with the level bot (chainlings_bot of the normal
# build, build/ or $CHAINLINGS_BUILD_DIR), then plays each replay headless with every executable given, and fails unless each one
# plays out as recorded, with the board the attempt ended on, everywhere. A folder stands for a web
# build's site, played in headless Chromium (tools/replay_in_browser.sh):
#   tools/check_replays.sh [EXECUTABLE|SITE...]      default: build/chainlings
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build/chainlings
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Moves and time levels, with minerals, eggs and ice among them.
levels="1 5 6 7 9 12 23 47 88"
for level in $levels; do
  printf 'frames 310\nbotplay greedy end\nframes 3600\n' |
    "${CHAINLINGS_BUILD_DIR:-build}/chainlings_bot" --headless --script - --scene GameScene --level "$level" --seed "$level" \
      --data-dir "$out/level-$level" >/dev/null 2>&1
  replay="$out/level-$level/Replays/attempt-000001.txt"
  if [ ! -f "$replay" ]; then
    echo "replays: the bot's attempt of level $level left no replay"
    exit 1
  fi
  cp "$replay" "$out/level-$level.txt"
done
status=0
for level in $levels; do
  replay="$out/level-$level.txt"
  recorded=$(awk '$1 == "end" { print $2, $4, $5 }' "$replay")
  for exe in "$@"; do
    if [ -d "$exe" ]; then
      play=(tools/replay_in_browser.sh "$exe" "$replay")
    else
      play=("$exe" --headless --replay "$replay" --data-dir "$out/play")
    fi
    if ! result=$("${play[@]}" 2>/dev/null); then
      echo "replays: level $level did not play out as recorded ($recorded) with $exe: $result"
      status=1
    elif [[ $result != *"\"board\":\"${recorded##* }\""* ]]; then
      echo "replays: level $level ends on another board with $exe: $result"
      status=1
    else
      echo "replays: level $level $exe: $recorded"
    fi
  done
done
exit $status
