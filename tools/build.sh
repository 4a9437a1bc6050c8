#!/usr/bin/env bash
# Configures and builds into build/ (or $CHAINLINGS_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CHAINLINGS_BUILD_DIR:-build}
options=(-DCHAINLINGS_WERROR=OFF)
# CI treats warnings as errors, and reads no debugger output: without debug info its build is
# a fifth faster.
if [ "${CI:-}" = true ]; then
  options=(-DCHAINLINGS_WERROR=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
fi
cmake -S . -B "$build_dir" "${options[@]}" "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
