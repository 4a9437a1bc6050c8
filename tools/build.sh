#!/usr/bin/env bash
# Configures and builds into build/ (or $CHAINLINGS_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CHAINLINGS_BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B "$build_dir" -DCHAINLINGS_WERROR=$werror "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
