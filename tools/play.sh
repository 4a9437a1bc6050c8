#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
exec "${CHAINLINGS_BUILD_DIR:-build}/chainlings" "$@"
