#!/usr/bin/env python3
"""The game's window against a bare SDL2 program (bench/render_bare_window.cpp: a 480 x 800 window,
48 sprites at 60 Hz on SDL's software renderer), interleaved in one run on an X display (Xvfb is
enough), medians printed with their ratios:

  * exec -> first real frame (the start-up logo drawn), warm caches;
  * peak RSS 5 s after exec (the game on its start-up scene, and in level 1);
  * CPU share and presents a second on every still screen the mouse can reach: home, tutorial,
    level map, play dialog, a level waiting for input, the same level while its hint pulses, the
    pause popup;
  * during a chain blast: the longest gap between presents and the CPU each frame took, beside
    the bare program's over the same span.

The game writes one line per present to CHAINLINGS_PRESENT_LOG; the mouse is xdotool's.

  tools/window_bench.sh [RUNS]            (starts Xvfb, builds, runs this)
  DISPLAY=:99 python3 bench/render_window.py BUILD_DIR [RUNS]
"""
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
GAME = os.path.join(BUILD, "chainlings")
BARE = os.path.join(BUILD, "bench", "bench_render_bare_window")
PRESENTED = re.compile(rb"First frame presented at (\d+) us")
TICKS = os.sysconf("SC_CLK_TCK")
WORK = tempfile.mkdtemp(prefix="chainlings-window-bench-")
PRESENT_LOG = os.path.join(WORK, "presents")

# Still screens: game arguments, then clicks (object paths, found headless) with a pause after each.
# The last field is how long to wait more before measuring.
STILL_SCREENS = [
    ("home", ["--scene", "HomeScene"], [], 0),
    ("tutorial", ["--scene", "HomeScene"], ["MenuCanvas/Buttons/TutorialButton"], 0),
    ("level map", ["--scene", "LevelSelect"], [], 0),
    ("play dialog", ["--scene", "LevelSelect"], ["MapCanvas/ScrollView/Pages/Page1/Level1"], 0),
    # Level 1 for a player who has seen its guide (a hand drawing the first chain, an animation);
    # after 8 s of waiting a hint pulses (another), so the first window ends before it.
    ("level waiting", ["--scene", "GameScene", "--level", "1"], [], 0),
    ("hint pulsing", ["--scene", "GameScene", "--level", "1"], [], 8.0),
    ("pause popup", ["--scene", "GameScene", "--level", "1"], ["HUDCanvas/HUDBar/PauseButton"], 0),
]
GUIDE_SEEN = "FirstLevelGuideSeen : True : System.Boolean"
SETTLE = 6.0  # the game scene's opening banner takes about five seconds
WINDOW = 4.0


def data_dir():
    """A fresh player's data folder, but one who has seen the first level's guide."""
    folder = tempfile.mkdtemp(dir=WORK)
    with open(os.path.join(folder, "PlayerPrefs.txt"), "w") as f:
        f.write(GUIDE_SEEN)
    return folder


def game_command(args):
    return [GAME, "--data-dir", data_dir()] + args


ERRORS = os.path.join(WORK, "stderr")


def launch(command, log=False):
    """The program, its log going to ERRORS (a pipe left unread could fill and stall it)."""
    env = dict(os.environ)
    if log:
        if os.path.exists(PRESENT_LOG):
            os.remove(PRESENT_LOG)
        env["CHAINLINGS_PRESENT_LOG"] = PRESENT_LOG
    with open(ERRORS, "wb") as errors:
        return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors, env=env)


def stop(p):
    p.kill()
    p.wait()


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def presents():
    """(wall us, cpu us) of every present logged so far."""
    try:
        with open(PRESENT_LOG) as f:
            return [tuple(int(v) for v in line.split()) for line in f if len(line.split()) == 2]
    except FileNotFoundError:
        return []


def first_frame_and_rss(command, log=False):
    """ms from exec to the first presented frame, and the peak RSS 5 s after exec."""
    start = time.monotonic_ns()
    p = launch(command, log)
    try:
        time.sleep(5.0)
        rss = peak_rss_mb(p.pid)
        with open(ERRORS, "rb") as f:
            m = PRESENTED.search(f.read())
        return ((int(m.group(1)) * 1000 - start) / 1e6 if m else float("nan")), rss
    finally:
        stop(p)


def screen_positions(args, paths):
    """The screen centre of each object path, asked of a headless run that follows the same clicks."""
    lines = ["frames 400"]
    for path in paths:
        lines += [f"find {path}", f"press {path}", "frames 60"]
    out = subprocess.run(game_command(["--headless", "--script", "-"] + args), input="\n".join(lines) + "\n",
                         capture_output=True, text=True).stdout.splitlines()
    found = [json.loads(line) for line in out if line.startswith('{"path"')]
    return [tuple(f["screen"]) for f in found]


def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True, stdout=subprocess.DEVNULL)


def window_id(pid, timeout=10):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        r = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)], capture_output=True,
                           text=True, timeout=timeout)
        ids = r.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    raise RuntimeError("no window")


def click(wid, at):
    xdo("mousemove", "--window", wid, int(at[0]), int(at[1]))
    time.sleep(0.05)
    xdo("mousedown", 1)
    time.sleep(0.05)
    xdo("mouseup", 1)


def still_screen(args, clicks, extra):
    """CPU share (% of a core) and presents a second over WINDOW seconds on a still screen."""
    positions = screen_positions(args, clicks)
    p = launch(game_command(args), log=True)
    try:
        wid = window_id(p.pid)
        time.sleep(SETTLE + extra)
        for at in positions:
            click(wid, at)
            time.sleep(2.0)
        xdo("mousemove", 0, 0)  # the pointer off the window: no hover, no motion
        time.sleep(1.0)
        t0, c0, n0 = time.monotonic(), cpu_seconds(p.pid), len(presents())
        time.sleep(WINDOW)
        t1, c1, n1 = time.monotonic(), cpu_seconds(p.pid), len(presents())
        return 100 * (c1 - c0) / (t1 - t0), (n1 - n0) / (t1 - t0)
    finally:
        stop(p)


def gaps_and_cpu(since):
    """The longest gap between presents (ms) and the CPU per present (ms) of the presents logged
    from `since` (monotonic us) on."""
    frames = [f for f in presents() if f[0] >= since]
    if len(frames) < 2:
        return float("nan"), float("nan")
    gaps = [(b[0] - a[0]) / 1000 for a, b in zip(frames, frames[1:])]
    return max(gaps), (frames[-1][1] - frames[0][1]) / 1000 / (len(frames) - 1)


def bare_cpu():
    """The bare program's CPU share, and over 2.5 s its longest present gap and CPU per present."""
    p = launch([BARE, str(WINDOW + 3)], log=True)
    try:
        time.sleep(2.0)
        t0, c0 = time.monotonic(), cpu_seconds(p.pid)
        since = time.monotonic_ns() // 1000
        time.sleep(WINDOW)
        t1, c1 = time.monotonic(), cpu_seconds(p.pid)
        gap, cpu = gaps_and_cpu(since)
        return 100 * (c1 - c0) / (t1 - t0), gap, cpu
    finally:
        stop(p)


def longest_chain(board):
    """The longest path of neighbouring selectable pieces of one colour (8 neighbours)."""
    kind, colour, selectable = board["kind"], board["color"], board["selectable"]
    rows, cols = len(kind), len(kind[0])
    best = []

    def walk(path):
        nonlocal best
        if len(path) > len(best):
            best = list(path)
        if len(best) >= 10:
            return
        r, c = path[-1]
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                nr, nc = r + dr, c + dc
                if (dr or dc) and 0 <= nr < rows and 0 <= nc < cols and (nr, nc) not in path and \
                        selectable[nr][nc] and kind[nr][nc] == 1 and colour[nr][nc] == colour[r][c]:
                    path.append((nr, nc))
                    walk(path)
                    path.pop()

    for r in range(rows):
        for c in range(cols):
            if selectable[r][c] and kind[r][c] == 1:
                walk([(r, c)])
    return best


def chain_blast(seed):
    """(longest gap between presents in ms, CPU ms per frame) over 2.5 s from the release of the
    longest chain on level 1's opening board."""
    args = ["--scene", "GameScene", "--level", "1", "--seed", str(seed)]
    out = subprocess.run(game_command(["--headless", "--script", "-"] + args), input="frames 400\nboard\n",
                         capture_output=True, text=True).stdout.splitlines()
    board = json.loads(out[1])
    path = longest_chain(board)
    lines = "".join(f"cell {r} {c}\n" for r, c in path)
    out = subprocess.run(game_command(["--headless", "--script", "-"] + args), input=lines, capture_output=True,
                         text=True).stdout.splitlines()
    cells = [json.loads(line)["screen"] for line in out]
    p = launch(game_command(args), log=True)
    try:
        wid = window_id(p.pid)
        time.sleep(SETTLE)
        xdo("mousemove", "--window", wid, int(cells[0][0]), int(cells[0][1]))
        time.sleep(0.1)
        xdo("mousedown", 1)
        for at in cells[1:]:
            time.sleep(0.05)
            xdo("mousemove", "--window", wid, int(at[0]), int(at[1]))
        time.sleep(0.1)
        released = time.monotonic_ns() // 1000
        xdo("mouseup", 1)
        time.sleep(2.5)
        gap, cpu = gaps_and_cpu(released)
        return gap, cpu, len(path)
    finally:
        stop(p)


def median(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float("nan")


def main():
    # Warm the caches once for both, then interleave, swapping who goes first each round.
    first_frame_and_rss([BARE, "6"])
    first_frame_and_rss(game_command([]))
    bare_first, bare_rss, game_first, game_rss, level_rss = [], [], [], [], []
    for i in range(RUNS):
        order = [("bare", [BARE, "6"]), ("game", game_command([]))]
        for name, command in (order if i % 2 == 0 else order[::-1]):
            first, rss = first_frame_and_rss(command)
            (bare_first if name == "bare" else game_first).append(first)
            (bare_rss if name == "bare" else game_rss).append(rss)
        level_rss.append(first_frame_and_rss(game_command(["--scene", "GameScene", "--level", "1"]))[1])

    print(f"{'':40} {'bare SDL2':>10} {'Chainlings':>11} {'ratio / diff':>13}")
    b, g = median(bare_first), median(game_first)
    print(f"{'first real frame, warm (ms)':40} {b:10.1f} {g:11.1f} {g / b:12.2f}x")
    b, g = median(bare_rss), median(game_rss)
    print(f"{'peak RSS after 5 s (MB)':40} {b:10.1f} {g:11.1f} {g - b:+12.1f}")
    print(f"{'peak RSS in level 1 (MB)':40} {'':10} {median(level_rss):11.1f} {median(level_rss) - b:+12.1f}")

    # The bare program's runs go between the blasts, so both meet the same load.
    bare, blasts = [], []
    for seed in range(1, RUNS + 1):
        bare.append(bare_cpu())
        blasts.append(chain_blast(seed))
    print(f"{'CPU, bare at 60 Hz (% of a core)':40} {median([b[0] for b in bare]):10.2f}")
    for name, args, clicks, extra in STILL_SCREENS:
        results = [still_screen(args, clicks, extra) for _ in range(RUNS)]
        cpu, rate = median([r[0] for r in results]), median([r[1] for r in results])
        print(f"{'still ' + name + ' (% core, presents/s)':40} {'':10} {cpu:10.2f}% {rate:9.2f}/s")

    b, g = median([b[1] for b in bare]), median([b[0] for b in blasts])
    print(f"{'chain blast: longest present gap (ms)':40} {b:10.1f} {g:11.1f} {g / b:12.2f}x"
          f"  (game's max {max(b[0] for b in blasts):.1f})")
    b, g = median([b[2] for b in bare]), median([b[1] for b in blasts])
    print(f"{'chain blast: CPU per frame (ms)':40} {b:10.2f} {g:11.2f} {g / b:12.2f}x"
          f"  (chains of {', '.join(str(b[2]) for b in blasts)})")
    print(f"({RUNS} runs each, medians)")


if __name__ == "__main__":
    main()
