#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang-14 and runs them:
#   tools/fuzz.sh list                 lists the targets
#   tools/fuzz.sh [all [SECONDS]]      runs every target at once for SECONDS (default 60), then
#                                      prints one line per target: executions, coverage, findings
#   tools/fuzz.sh NAME [SECONDS]       runs fuzz_NAME alone, in the foreground
# New inputs go to build-fuzz/corpus-NAME and findings to build-fuzz/findings-NAME/; the saved
# inputs in tests/fuzz/corpus/NAME seed each run and are only read. FUZZ_JOBS (default 1) sets
# how many processes each target runs with.
set -euo pipefail
cd "$(dirname "$0")/.."
CHAINLINGS_WITH_CLANG=1 tools/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${FUZZ_BUILD_JOBS:-4}"

targets() {
  find build-fuzz/tests/fuzz -maxdepth 1 -type f -name 'fuzz_*' -executable -printf '%f\n' | sed 's/^fuzz_//' | sort
}

# Runs one target; its log is build-fuzz/fuzz-NAME.log when run in the background.
run() {
  local name=$1 seconds=$2
  local work=build-fuzz/corpus-$name findings=build-fuzz/findings-$name
  mkdir -p "$work" "$findings"
  local seeds=()
  [ -d "tests/fuzz/corpus/$name" ] && seeds+=("tests/fuzz/corpus/$name")
  local jobs=${FUZZ_JOBS:-1} parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-fork="$jobs" -ignore_crashes=1)
  "build-fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 \
    -artifact_prefix="$findings/" "${parallel[@]}" "$work" "${seeds[@]}"
}

mode=${1:-all}
seconds=${2:-60}
case $mode in
list) targets ;;
all)
  pids=()
  for name in $(targets); do
    run "$name" "$seconds" >"build-fuzz/fuzz-$name.log" 2>&1 &
    pids+=($!)
  done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  printf '%-16s %12s %8s %8s %9s\n' target executions coverage corpus findings
  for name in $(targets); do
    log=build-fuzz/fuzz-$name.log
    # The last status line, "#EXECUTIONS ... cov: EDGES ...", alone or with -fork.
    last=$(grep -E '^#[0-9]+.*cov: [0-9]+' "$log" | tail -1 || true)
    execs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
    cov=$(sed -E 's/.*cov: ([0-9]+).*/\1/' <<<"$last")
    corpus=$(find "build-fuzz/corpus-$name" -type f | wc -l)
    found=$(find "build-fuzz/findings-$name" -type f | wc -l)
    printf '%-16s %12s %8s %8s %9s\n' "$name" "${execs:-?}" "${cov:-?}" "$corpus" "$found"
    [ "$found" -eq 0 ] || status=1
  done
  exit $status
  ;;
*) run "$mode" "$seconds" ;;
esac
