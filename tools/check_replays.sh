#!/usr/bin/env bash
# Records a handful of attempts across levels with the normal build (the replay round-trip test
# plays them through the real input), then plays each replay headless with every executable
# given, and fails unless each one plays out as recorded with the same final board everywhere:
#   tools/check_replays.sh [EXECUTABLE...]      default: build/chainlings
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build/chainlings
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
CHAINLINGS_REPLAY_OUT="$out" build/tests/scenes_tests --gtest_filter='Levels/ReplayOfALevel.*' >/dev/null
if ! compgen -G "$out/level-*.txt" >/dev/null; then
  echo "replays: the round-trip test recorded no attempt"
  exit 1
fi
status=0
for replay in "$out"/level-*.txt; do
  recorded=$(awk '$1 == "end" { print $5 }' "$replay")
  for exe in "$@"; do
    if ! result=$("$exe" --headless --replay "$replay" --data-dir "$out/data" 2>/dev/null); then
      echo "replays: $(basename "$replay") did not play out as recorded with $exe: $result"
      status=1
    elif [[ $result != *"\"board\":\"$recorded\""* ]]; then
      echo "replays: $(basename "$replay") ends on another board with $exe: $result"
      status=1
    else
      echo "replays: $(basename "$replay") $exe board $recorded"
    fi
  done
done
exit $status
