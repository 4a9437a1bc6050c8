#!/usr/bin/env python3
"""Checks the shipped levels as a designer would before a measurement run.

Every map is 8 lines of 6 known cell codes; objectives ask only for what the map and the colours
in play can give; eggs can reach the bottom of every column; every mineral has a shovel of its
colour close enough to link; the objective row shows every objective; no two maps are the same
shape (mirror images included); every level has its planned band in LevelCurve.txt.

Usage: tools/check_levels.py [ASSETS_DIR]      (default: the repository's assets/)
Exit code 0 when nothing is wrong; otherwise one line per fault.
"""
import os
import sys
from collections import deque

LEVELS = 120
ROWS, COLS = 8, 6
OPEN, BLOCKED, WATER, ICE = 0, 1, 2, 5
SCORE, CRYSTAL, EGG, CANDY = 5, 6, 7, 8
# A mineral needs a shovel of its colour within this many links (one monster of the colour between).
SHOVEL_REACH = 2
MIN_PIECE_CELLS = 30
MIN_MONSTER_CELLS = 24
MAX_OBJECTIVES = 4


def read_table(path, width):
    rows = []
    with open(path, newline="") as f:
        for line in f.read().replace("\r", "\n").split("\n"):
            if line:
                rows.append([int(cell) for cell in line.split("\t")])
    for row in rows:
        if len(row) != width:
            raise ValueError(f"{path}: a line of {len(row)} cells, {width} expected")
    return rows


def is_mineral(code):
    return 31 <= code <= 35


def is_shovel(code):
    return 41 <= code <= 45


def holds_piece(code):
    return code not in (BLOCKED, WATER)


def selectable(code):
    return holds_piece(code) and code != ICE


def known(code):
    return code in (OPEN, BLOCKED, WATER, ICE) or is_mineral(code) or is_shovel(code)


def links_to_shovel(grid, r0, c0):
    """Fewest links from a mineral to a shovel of its colour over selectable cells."""
    colour = grid[r0][c0] % 10
    seen = {(r0, c0): 0}
    queue = deque([(r0, c0)])
    while queue:
        r, c = queue.popleft()
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                nr, nc = r + dr, c + dc
                if (dr or dc) and 0 <= nr < ROWS and 0 <= nc < COLS and (nr, nc) not in seen:
                    code = grid[nr][nc]
                    if is_shovel(code) and code % 10 == colour:
                        return seen[(r, c)] + 1
                    # Only open cells (monsters of any colour) and same-colour minerals carry a link.
                    if code == OPEN or (is_mineral(code) and code % 10 == colour):
                        seen[(nr, nc)] = seen[(r, c)] + 1
                        queue.append((nr, nc))
    return None


def shape_key(grid):
    return tuple(tuple(row) for row in grid)


def check_level(level, grid, limit, objective, faults):
    def fault(text):
        faults.append(f"level {level}: {text}")

    colours = limit[5]
    codes = [code for row in grid for code in row]
    for code in codes:
        if not known(code):
            fault(f"unknown cell code {code}")
        elif (is_mineral(code) or is_shovel(code)) and code % 10 > colours:
            fault(f"code {code} is a colour not in play")
    pieces = sum(holds_piece(code) for code in codes)
    monsters = codes.count(OPEN)
    if pieces < MIN_PIECE_CELLS:
        fault(f"only {pieces} cells hold pieces")
    if monsters < MIN_MONSTER_CELLS:
        fault(f"only {monsters} open cells for monsters")

    if limit[0] not in (0, 1) or limit[1] <= 0:
        fault(f"limit {limit[0]} {limit[1]}")
    if not 3 <= colours <= 5:
        fault(f"{colours} colours")
    if not limit[2] < limit[3] < limit[4]:
        fault(f"star scores {limit[2:5]} do not rise")
    wanted = [i for i, count in enumerate(objective) if count > 0]
    if not wanted:
        fault("no objective")
    if len(wanted) > MAX_OBJECTIVES:
        fault(f"{len(wanted)} objectives do not fit the objective row")
    for colour in range(colours, 5):
        if objective[colour]:
            fault(f"asks for colour {colour}, which is not in play")
    # The objective row ends at a score or an egg objective: nothing may follow them.
    for stop in (SCORE, EGG):
        if objective[stop] and any(objective[i] for i in range(stop + 1, 9)):
            fault(f"an objective after id {stop} would not be shown")
    if objective[SCORE] and limit[2] > objective[SCORE]:
        fault("one star asks for more than the score objective")

    minerals = [(r, c) for r in range(ROWS) for c in range(COLS) if is_mineral(grid[r][c])]
    if objective[CRYSTAL] > len(minerals):
        fault(f"asks for {objective[CRYSTAL]} crystals, the map has {len(minerals)}")
    for r, c in minerals:
        links = links_to_shovel(grid, r, c)
        if links is None or links > SHOVEL_REACH:
            fault(f"mineral at {r}-{c} has no shovel of its colour within reach")
    if objective[CANDY] > codes.count(ICE):
        fault(f"asks for {objective[CANDY]} ice blocks, the map has {codes.count(ICE)}")

    if objective[EGG]:
        # An egg is collected when no piece lies below it; a fixed piece at the foot of a
        # column would hold every egg of that column for ever.
        for c in range(COLS):
            foot = next((grid[r][c] for r in range(ROWS - 1, -1, -1) if holds_piece(grid[r][c])), None)
            if foot is not None and foot != OPEN:
                fault(f"column {c} ends on code {foot}: eggs there never reach the bottom")


def read_curve(path, faults):
    bands = {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            level, low, high = int(fields[0]), int(fields[1]), int(fields[2])
            if not (1 <= level <= LEVELS and 0 <= low <= high <= 100):
                faults.append(f"{path}:{number}: band {low}-{high} for level {level}")
            bands[level] = (low, high)
    for level in range(1, LEVELS + 1):
        if level not in bands:
            faults.append(f"level {level}: no planned band in {path}")
    return bands


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    faults = []
    limits = read_table(os.path.join(assets, "LevelSetting1.txt"), 7)
    objectives = read_table(os.path.join(assets, "LevelSetting2.txt"), 10)
    if len(limits) != LEVELS or len(objectives) != LEVELS:
        faults.append(f"{len(limits)} and {len(objectives)} settings rows, {LEVELS} expected")
    read_curve(os.path.join(assets, "LevelCurve.txt"), faults)
    shapes = {}
    for level in range(1, min(LEVELS, len(limits), len(objectives)) + 1):
        path = os.path.join(assets, "MapData", f"LevelData-{level}.txt")
        try:
            grid = read_table(path, COLS)
        except (OSError, ValueError) as error:
            faults.append(f"level {level}: {error}")
            continue
        if len(grid) != ROWS:
            faults.append(f"level {level}: {len(grid)} map lines")
            continue
        check_level(level, grid, limits[level - 1][1:], objectives[level - 1][1:], faults)
        for key in (shape_key(grid), shape_key([row[::-1] for row in grid])):
            if key in shapes:
                faults.append(f"level {level}: the same map as level {shapes[key]}")
                break
        shapes.setdefault(shape_key(grid), level)
    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
