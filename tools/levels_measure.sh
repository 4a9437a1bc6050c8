#!/usr/bin/env bash
# Measures every level with the bot and redraws the level curve:
#   tools/levels_measure.sh [ATTEMPTS]      (default 200 attempts per level and policy)
# writes tools/bot/results/LevelMeasure.csv, LevelCurve.svg, LevelCurve.png and LevelSummary.md
# (the chapters' figures and the band check). Run it after a
# change to the maps, the settings tables or the rules, and commit the four files with it: CI
# checks a short sample of every level against the CSV.
set -euo pipefail
cd "$(dirname "$0")/.."
attempts=${1:-200}
build_dir=${CHAINLINGS_BUILD_DIR:-build}
out=tools/bot/results
tools/setup.sh
cmake -S . -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target chainlings_bot
"$build_dir/chainlings_bot" --assets assets --attempts "$attempts" --policy greedy,random --jobs "$(nproc)" \
  --csv "$out/LevelMeasure.csv" --curve assets/LevelCurve.txt --svg "$out/LevelCurve.svg" \
  --summary "$out/LevelSummary.md"
rsvg-convert -o "$out/LevelCurve.png" "$out/LevelCurve.svg"
echo "levels_measure: $out/LevelMeasure.csv, LevelCurve.svg, LevelCurve.png, LevelSummary.md"
