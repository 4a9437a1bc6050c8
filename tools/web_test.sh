#!/usr/bin/env bash
# Builds the web version (tools/web.sh) and runs the browser tests of tests/web in Debian's
# Chromium, as a phone. Screenshots of every scene go to build-web/screens.
#   tools/web_test.sh [--no-build] [TEST_FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
if [ "${1:-}" = --no-build ]; then
  build=0
  shift
fi
CHAINLINGS_WITH_WEB_TESTS=1 tools/setup.sh
[ "$build" = 1 ] && tools/web.sh
cd tests/web
. ../../tools/lock_wait.sh
# npm ci empties node_modules first: two at once would pull it from under each other.
with_folder_lock "$PWD" npm ci --no-audit --no-fund --loglevel=error
files=("$@")
[ ${#files[@]} -eq 0 ] && files=(*.test.js)
# One file at a time: each drives a whole browser.
for file in "${files[@]}"; do
  node --test "$file"
done
