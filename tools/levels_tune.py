#!/usr/bin/env python3
"""Tunes the levels' limits and star scores with the level bot (build/chainlings_bot).

  tools/levels_tune.py limits --levels 1-24 [--attempts 80] [--jobs 4] [--think S] [--write]
      Bisects each level's limit (moves or seconds, from 0.6 to 3 times today's) for the smallest
      one at which the human-like player wins the centre of the level's band in
      assets/LevelCurve.txt; all levels at once, one bot run a round.
  tools/levels_tune.py paces --levels 15,20 [--share 0.6] [--attempts 150] [--write]
      Raises time levels' seconds until the player at 3 s a chain wins at least SHARE of what it
      wins at 2 s.
  tools/levels_tune.py stars MEASURE.csv [--write]
      Two stars at the median and three at the 90th percentile of the human-like player's
      winning scores in a measurement of the levels as they stand.

Without --write it only prints what it would choose. CHAINLINGS_BUILD_DIR picks the bot's build."""
import argparse
import csv
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
BOT = os.path.join(os.environ.get("CHAINLINGS_BUILD_DIR", os.path.join(ROOT, "build")), "chainlings_bot")
LIMIT, STAR2, STAR3 = 2, 4, 5  # columns of LevelSetting1.txt
SCORE_SCALE = 0.8  # the game scales the file's star scores by this


def parse_levels(text):
    levels = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        levels.update(range(int(first), int(last or first) + 1))
    return sorted(levels)


def read_settings(folder=ASSETS):
    with open(os.path.join(folder, "LevelSetting1.txt")) as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip()]


def write_settings(folder, rows):
    with open(os.path.join(folder, "LevelSetting1.txt"), "w") as f:
        for row in rows:
            f.write("\t".join(row) + "\n")


def read_bands():
    bands = {}
    with open(os.path.join(ASSETS, "LevelCurve.txt")) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            bands[int(fields[0])] = (int(fields[1]), int(fields[2]))
    return bands


class Scratch:
    """A copy of the assets whose LevelSetting1.txt the rounds rewrite."""

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="chainlings-tune-")
        for entry in os.listdir(ASSETS):
            if entry != "LevelSetting1.txt":
                os.symlink(os.path.join(ASSETS, entry), os.path.join(self.folder, entry))
        return self

    def __exit__(self, *_):
        shutil.rmtree(self.folder)

    def measure(self, rows, levels, args, think=None):
        write_settings(self.folder, rows)
        out = os.path.join(self.folder, "measure.csv")
        command = [BOT, "--assets", self.folder, "--levels", ",".join(map(str, levels)), "--policy", "human",
                   "--attempts", str(args.attempts), "--jobs", str(args.jobs), "--seed", str(args.seed), "--csv", out]
        if think is not None:
            command += ["--think", str(think)]
        subprocess.run(command, check=True, stderr=subprocess.DEVNULL)
        with open(out) as f:
            return {int(r["level"]): float(r["win_rate"]) for r in csv.DictReader(f)}


def bisect(levels, rows, low, high, reaches, measure_round):
    """The smallest limit in (low, high] for which `reaches(level, limit, result)` holds, per level."""
    by_level = {int(row[0]): row for row in rows}
    tried = {level: {} for level in levels}
    while True:
        open_levels = [level for level in levels if high[level] - low[level] > 1]
        if not open_levels:
            return tried
        for level in open_levels:
            by_level[level][LIMIT] = str((low[level] + high[level]) // 2)
        results = measure_round(open_levels)
        for level in open_levels:
            limit = int(by_level[level][LIMIT])
            tried[level][limit] = results[level]
            if reaches(level, results[level]):
                high[level] = limit
            else:
                low[level] = limit
        print("round:", " ".join(f"{level}:{by_level[level][LIMIT]}" for level in open_levels), flush=True)


def tune_limits(args):
    levels = parse_levels(args.levels)
    bands = read_bands()
    rows = read_settings()
    today = {int(row[0]): int(row[LIMIT]) for row in rows}
    target = {level: (bands[level][0] + bands[level][1]) / 200 for level in levels}
    low = {level: max(0, int(today[level] * 0.6) - 1) for level in levels}
    high = {level: max(low[level] + 1, math.ceil(today[level] * 3)) for level in levels}
    with Scratch() as scratch:
        tried = bisect(levels, rows, low, high, lambda level, rate: rate >= target[level],
                       lambda open_levels: scratch.measure(rows, open_levels, args, args.think))
    chosen = {}
    for level in levels:
        options = tried[level] or {today[level]: target[level]}
        chosen[level] = min(options, key=lambda limit: (abs(options[limit] - target[level]), limit))
        trail = ", ".join(f"{limit}: {rate:.2f}" for limit, rate in sorted(tried[level].items()))
        print(f"level {level}: target {target[level]:.2f}; tried {trail}; chosen {chosen[level]}")
    return chosen


def tune_paces(args):
    levels = parse_levels(args.levels)
    rows = read_settings()
    today = {int(row[0]): int(row[LIMIT]) for row in rows}
    low = {level: today[level] - 1 for level in levels}
    high = {level: today[level] * 2 for level in levels}

    def measure_round(open_levels):
        at2 = scratch.measure(rows, open_levels, args, 2)
        at3 = scratch.measure(rows, open_levels, args, 3)
        return {level: (at2[level], at3[level]) for level in open_levels}

    with Scratch() as scratch:
        tried = bisect(levels, rows, low, high, lambda level, r: r[1] >= args.share * r[0], measure_round)
    chosen = {}
    for level in levels:
        passing = [limit for limit, (at2, at3) in tried[level].items() if at3 >= args.share * at2]
        chosen[level] = min(passing) if passing else high[level]
        trail = ", ".join(f"{limit}: {a:.2f}/{b:.2f}" for limit, (a, b) in sorted(tried[level].items()))
        print(f"level {level}: at 2 s / 3 s {trail}; chosen {chosen[level]}")
    return chosen


def tune_stars(args):
    chosen = {}
    with open(args.measure) as f:
        for row in csv.DictReader(f):
            if row["policy"] != "human" or float(row["win_rate"]) == 0:
                continue
            two = math.ceil(int(row["win_score_p50"]) / SCORE_SCALE)
            three = max(two + 1, math.ceil(int(row["win_score_p90"]) / SCORE_SCALE))
            chosen[int(row["level"])] = (two, three)
    for level, (two, three) in sorted(chosen.items()):
        print(f"level {level}: two stars {two}, three stars {three}")
    return chosen


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="mode", required=True)
    for mode in ("limits", "paces"):
        p = sub.add_parser(mode)
        p.add_argument("--levels", required=True)
        p.add_argument("--attempts", type=int, default=80 if mode == "limits" else 150)
        p.add_argument("--jobs", type=int, default=4)
        p.add_argument("--seed", type=int, default=7)
        p.add_argument("--write", action="store_true")
        if mode == "limits":
            p.add_argument("--think", type=float, help="a steady pace instead of the player's own")
        else:
            p.add_argument("--share", type=float, default=0.6)
    p = sub.add_parser("stars")
    p.add_argument("measure")
    p.add_argument("--write", action="store_true")
    args = parser.parse_args()

    if args.mode == "stars":
        stars = tune_stars(args)
        if args.write:
            rows = read_settings()
            for row in rows:
                if int(row[0]) in stars:
                    row[STAR2], row[STAR3] = map(str, stars[int(row[0])])
            write_settings(ASSETS, rows)
        return 0
    chosen = tune_limits(args) if args.mode == "limits" else tune_paces(args)
    if args.write:
        rows = read_settings()
        for row in rows:
            if int(row[0]) in chosen:
                row[LIMIT] = str(chosen[int(row[0])])
        write_settings(ASSETS, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())
