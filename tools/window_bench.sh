#!/usr/bin/env bash
# The game's window against a bare SDL2 program, interleaved on a virtual display: first real
# frame, peak RSS (at 5 s and after a session of play), CPU and presents on the still screens, the
# chain blast's frames. Release build (build-release/).
# Usage: tools/window_bench.sh [RUNS [--sessions N] [--session-minutes M] [--only-first]]
# (default 7 runs and one 10-minute session; --sessions 0 leaves the session out; --only-first
# measures the first frame alone)
set -euo pipefail
cd "$(dirname "$0")/.."
CHAINLINGS_WITH_WINDOW_BENCH=1 tools/setup.sh
cmake --preset release -DCHAINLINGS_TESTS=OFF >/dev/null
cmake --build --preset release -j"${CHAINLINGS_BUILD_JOBS:-4}" --target chainlings bench_render_bare_window

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
DISPLAY=$display python3 bench/render_window.py build-release "${1:-7}" "${@:2}"
