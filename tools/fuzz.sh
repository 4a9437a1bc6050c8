#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang-14 and runs one of them:
#   tools/fuzz.sh                 lists the targets
#   tools/fuzz.sh NAME [SECONDS]  runs fuzz_NAME for SECONDS (default 60)
# New inputs go to build-fuzz/corpus-NAME; tests/fuzz/corpus/NAME (or else tests/fuzz/corpus)
# seeds the run and is only read.
set -euo pipefail
cd "$(dirname "$0")/.."
CHAINLINGS_WITH_CLANG=1 tools/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
if [ $# -eq 0 ]; then
  find build-fuzz/tests/fuzz -maxdepth 1 -type f -name 'fuzz_*' -executable -printf '%f\n' 2>/dev/null | sed 's/^fuzz_//'
  exit 0
fi
name=$1
seconds=${2:-60}
work=build-fuzz/corpus-$name
mkdir -p "$work"
seeds=()
if [ -d "tests/fuzz/corpus/$name" ]; then
  seeds+=("tests/fuzz/corpus/$name")
elif [ -d tests/fuzz/corpus ]; then
  seeds+=(tests/fuzz/corpus)
fi
exec "build-fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 "$work" "${seeds[@]}"
