#!/usr/bin/env bash
# Measures every level with the bot and redraws the level curve:
#   tools/levels_measure.sh [ATTEMPTS]      (default 200 attempts per level and policy)
#   JOBS=N                                  worker processes (default: every core)
#   PACE_ATTEMPTS=N                         attempts of each time level at each steady pace (default ATTEMPTS)
# writes tools/bot/results/LevelMeasure.csv (greedy, human-like and random players), LevelCurve.svg,
# LevelCurve.png, LevelSummary.md (the chapters' figures, the band check and the curve's claims)
# and TimeLevelPaces.csv (the human-like player on every time level at five fixed paces). Run it
# after a change to the maps, the settings tables or the rules, and commit the five files with
# it: CI checks a short sample of every level against the CSV, the tools tests the claims.
set -euo pipefail
cd "$(dirname "$0")/.."
attempts=${1:-200}
jobs=${JOBS:-$(nproc)}
pace_attempts=${PACE_ATTEMPTS:-$attempts}
build_dir=${CHAINLINGS_BUILD_DIR:-build}
out=tools/bot/results
tools/setup.sh
cmake -S . -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j"$jobs" --target chainlings_bot
bot="$build_dir/chainlings_bot"
"$bot" --assets assets --attempts "$attempts" --policy greedy,human,random --jobs "$jobs" \
  --csv "$out/LevelMeasure.csv" --curve assets/LevelCurve.txt --svg "$out/LevelCurve.svg" \
  --summary "$out/LevelSummary.md"
rsvg-convert -o "$out/LevelCurve.png" "$out/LevelCurve.svg"

# The time levels at a steady pace of 1.5 to 3.5 seconds a chain.
time_levels=$(awk -F'\t' '$2 == 1 { printf "%s%s", sep, $1; sep = "," }' assets/LevelSetting1.txt)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "level,pace,attempts,win_rate" >"$scratch/paces.csv"
for pace in 1.5 2 2.5 3 3.5; do
  "$bot" --assets assets --levels "$time_levels" --attempts "$pace_attempts" --policy human --think "$pace" \
    --jobs "$jobs" --csv "$scratch/pace.csv"
  awk -F, -v pace="$pace" 'NR > 1 { print $1 "," pace "," $4 "," $5 }' "$scratch/pace.csv" >>"$scratch/paces.csv"
done
cp "$scratch/paces.csv" "$out/TimeLevelPaces.csv"
python3 - "$out/TimeLevelPaces.csv" >>"$out/LevelSummary.md" <<'PY'
import csv, sys
rates = {}
for row in csv.DictReader(open(sys.argv[1])):
    rates.setdefault(int(row["level"]), {})[row["pace"]] = float(row["win_rate"]) * 100
paces = ["1.5", "2", "2.5", "3", "3.5"]
print("\nHuman-like win rate on the time levels at a steady pace (seconds a chain):\n")
print("| level | " + " | ".join(p + " s" for p in paces) + " | 3 s / 2 s |")
print("|---" * (len(paces) + 2) + "|")
for level in sorted(rates):
    r = rates[level]
    share = r["3"] / r["2"] if r["2"] else 0
    print(f"| {level} | " + " | ".join(f"{r[p]:.1f} %" for p in paces) + f" | {share:.2f} |")
PY
echo "levels_measure: $out/LevelMeasure.csv, LevelCurve.svg, LevelCurve.png, LevelSummary.md, TimeLevelPaces.csv"
