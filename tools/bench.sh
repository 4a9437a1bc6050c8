#!/usr/bin/env bash
# Builds the benchmarks optimised (build-release/) and runs them:
#   tools/bench.sh                  every benchmark
#   tools/bench.sh NAME [ARGS...]   bench_NAME, with Google Benchmark's flags
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release -DCHAINLINGS_TESTS=OFF >/dev/null
cmake --build --preset release -j"$(nproc)"
if [ $# -gt 0 ]; then
  name=$1
  shift
  exec "build-release/bench/bench_$name" "$@"
fi
for bench in build-release/bench/bench_*; do
  [ -x "$bench" ] && "$bench"
done
