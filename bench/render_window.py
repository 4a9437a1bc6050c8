#!/usr/bin/env python3
"""The game's window against a bare SDL2 program (bench/render_bare_window.cpp: a 480 x 800 window,
48 sprites at 60 Hz on SDL's software renderer), interleaved in one run on an X display (Xvfb is
enough), medians printed with their ratios and the goals:

  * exec -> first real frame (the start-up logo drawn), warm caches;
  * peak RSS 5 s after exec (the game on its start-up scene, and in level 1);
  * peak RSS after a session of play in real time (10 minutes unless told): home, its tutorial,
    the map, levels played chain by chain to their end, pauses, the popups after them;
  * CPU share and presents a second on every still screen the mouse can reach: home, tutorial,
    level map, play dialog, a level waiting for input, the same level while its hint pulses, the
    pause popup;
  * during a chain blast: the longest gap between presents and the CPU each frame took, beside
    the bare program's over the same span.

The game writes one line per present to CHAINLINGS_PRESENT_LOG; the mouse is xdotool's, the
session's input the game's console.

  tools/window_bench.sh [RUNS [--sessions N] [--session-minutes M]]   (starts Xvfb, builds, runs this)
  DISPLAY=:99 python3 bench/render_window.py BUILD_DIR [RUNS] [--sessions N] [--session-minutes M]

--sessions 0 leaves the session out; --sessions N --only-sessions measures just that row;
--only-first just the first-frame row (each program stopped once its first frame is out).
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ARGS = argparse.ArgumentParser()
ARGS.add_argument("build", nargs="?", default="build")
ARGS.add_argument("runs", nargs="?", type=int, default=7)
ARGS.add_argument("--sessions", type=int, default=1)
ARGS.add_argument("--session-minutes", type=float, default=10)
ARGS.add_argument("--only-sessions", action="store_true")
ARGS.add_argument("--only-first", action="store_true")
OPTIONS = ARGS.parse_known_args()[0]
BUILD = OPTIONS.build
RUNS = OPTIONS.runs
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


def first_frame_and_rss(command, log=False, wait=5.0):
    """ms from exec to the first presented frame, and the peak RSS `wait` s after exec (or, with
    wait 0, once the first frame is out)."""
    start = time.monotonic_ns()
    p = launch(command, log)
    try:
        time.sleep(wait)
        end = time.monotonic() + 5.0
        while True:
            with open(ERRORS, "rb") as f:
                m = PRESENTED.search(f.read())
            if m or wait or time.monotonic() > end:
                break
            time.sleep(0.02)
        rss = peak_rss_mb(p.pid)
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


class Session:
    """The game in its window driven through its console (`--script -`), paced to the wall clock:
    each `frames` line runs the frames due since the last one, so the session lasts as long as a
    player's would."""

    def __init__(self, paced=True):
        self.paced = paced
        self.p = subprocess.Popen(game_command(["--script", "-"]), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.start = time.monotonic()
        self.frames = 0

    def ask(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline()
        if not answer:
            raise RuntimeError("the game ended")
        return json.loads(answer)

    def wait(self, seconds):
        end = self.frames + int(seconds * 60)
        while self.frames < end:
            due = end if not self.paced else min(end, int((time.monotonic() - self.start) * 60))
            if due > self.frames:
                self.ask(f"frames {due - self.frames}")
                self.frames = due
            else:
                time.sleep(0.02)

    def buttons(self):
        return {b["action"]: b["path"] for b in self.ask("buttons")["buttons"] if b["interactable"]}

    def press(self, path, settle=0.6):
        self.ask(f"press {path}")
        self.frames += 2
        self.wait(settle)

    def scene(self):
        return self.ask("scene")["scene"]


def play_level(s, chains):
    """Chains drawn one by one, the longest on the board each time, a pause on the way, until the
    level ends or `chains` are drawn."""
    for n in range(chains):
        if s.ask("stat")["isEnded"]:
            return
        path = longest_chain(s.ask("board"))
        if len(path) < 2:
            return
        s.ask("drag " + " ".join(f"{r},{c}" for r, c in path))
        s.frames += len(path)
        s.wait(1.5)
        if n == 4:
            s.press("HUDCanvas/HUDBar/PauseButton", 1.0)
            s.press("PopupCanvas/PausePopup/ResumeButton", 1.0)


def session_rss(minutes, paced=True):
    """Peak RSS (MB) after `minutes` of play: home and its tutorial, the map, a level played chain by
    chain to its end, the popup after it (the next level, or home), again and again."""
    s = Session(paced)
    level = 1
    try:
        s.wait(5)
        while s.frames < minutes * 3600:
            scene = s.scene()
            actions = s.buttons()
            if scene == "HomeScene" and "GotoLevelScene" in actions:
                if "ShowTutorial" in actions:
                    s.press(actions["ShowTutorial"], 1.0)
                    for _ in range(2):
                        s.press("TutorialCanvas/Tutorial/TutorialPanel/NextButton", 1.0)
                    s.press("TutorialCanvas/Tutorial/TutorialPanel/CloseButton", 1.0)
                s.press(actions["GotoLevelScene"], 5.0)
            elif scene == "LevelSelect" and "PlayGame" in actions:
                s.press(actions["PlayGame"], 6.0)
            elif scene == "LevelSelect":
                page = (level - 1) // 24 + 1
                s.press(f"MapCanvas/ScrollView/Pages/Page{page}/Level{level}", 1.0)
            elif scene == "GameScene" and "NextLevel" in actions:
                level += 1
                s.press(actions["NextLevel"], 4.0)
            elif scene == "GameScene" and "GotoHome" in actions:
                s.press(actions["GotoHome"], 4.0)
            elif scene == "GameScene" and not s.ask("stat")["isEnded"]:
                play_level(s, 30)
                if not s.ask("stat")["isEnded"]:
                    s.press("HUDCanvas/HUDBar/PauseButton", 1.0)
            else:
                closers = [path for action, path in actions.items() if "Close" in action]
                if closers:
                    s.press(closers[0], 1.0)
                else:
                    s.wait(1.0)
        return peak_rss_mb(s.p.pid), level
    finally:
        stop(s.p)


def median(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float("nan")


def row(name, bare, game, goal, unit="", ratio=True):
    """A line of the table: the bare program's figure, the game's, their ratio, the goal."""
    b = f"{bare:10.2f}{unit}" if bare == bare else f"{'':10}{' ' * len(unit)}"
    r = f"{game / bare:9.2f}x" if ratio and bare == bare and bare else f"{'':10}"
    print(f"{name:44} {b} {game:10.2f}{unit} {r}   {goal}")


def only_first():
    """The first-frame row alone, interleaved as in main."""
    bare, game = [], []
    for command in ([BARE, "6"], game_command([])):
        first_frame_and_rss(command, wait=0)
    for i in range(RUNS):
        order = [(bare, [BARE, "6"]), (game, game_command([]))]
        for into, command in (order if i % 2 == 0 else order[::-1]):
            into.append(first_frame_and_rss(command, wait=0)[0])
    row("exec -> first real frame, warm (ms)", median(bare), median(game), "<= 1.3x")
    print(f"{'':44} (bare {' '.join(f'{v:.1f}' for v in bare)}; game {' '.join(f'{v:.1f}' for v in game)})")
    print(f"({RUNS} runs each, medians)")


def main():
    print(f"{'':44} {'bare SDL2':>10} {'Chainlings':>10} {'ratio':>10}   goal")
    if OPTIONS.only_first:
        only_first()
        return
    bare_rss = []
    if not OPTIONS.only_sessions:
        # Warm the caches once for both, then interleave, swapping who goes first each round.
        first_frame_and_rss([BARE, "6"])
        first_frame_and_rss(game_command([]))
        bare_first, game_first, game_rss, level_rss = [], [], [], []
        for i in range(RUNS):
            order = [("bare", [BARE, "6"]), ("game", game_command([]))]
            for name, command in (order if i % 2 == 0 else order[::-1]):
                first, rss = first_frame_and_rss(command)
                (bare_first if name == "bare" else game_first).append(first)
                (bare_rss if name == "bare" else game_rss).append(rss)
            level_rss.append(first_frame_and_rss(game_command(["--scene", "GameScene", "--level", "1"]))[1])
        row("exec -> first real frame, warm (ms)", median(bare_first), median(game_first), "<= 1.3x")
        row("peak RSS at 5 s, home menu (MB)", median(bare_rss), median(game_rss), "<= 80 MB")
        row("peak RSS at 5 s, level 1 (MB)", median(bare_rss), median(level_rss), "")
    else:
        bare_rss = [first_frame_and_rss([BARE, "6"])[1]]
    if OPTIONS.sessions > 0:
        sessions = [session_rss(OPTIONS.session_minutes) for _ in range(OPTIONS.sessions)]
        row(f"peak RSS after a {OPTIONS.session_minutes:g}-minute session (MB)", median(bare_rss),
            median([r for r, _ in sessions]), "<= 100 MB")
        print(f"{'':44} (levels reached: {', '.join(str(level) for _, level in sessions)}; "
              f"max {max(r for r, _ in sessions):.1f} MB)")
    if OPTIONS.only_sessions:
        print(f"({OPTIONS.sessions} sessions)")
        return

    # The bare program's runs go between the blasts, so both meet the same load.
    bare, blasts = [], []
    for seed in range(1, RUNS + 1):
        bare.append(bare_cpu())
        blasts.append(chain_blast(seed))
    bare_share = median([b[0] for b in bare])
    for name, args, clicks, extra in STILL_SCREENS:
        results = [still_screen(args, clicks, extra) for _ in range(RUNS)]
        cpu, rate = median([r[0] for r in results]), median([r[1] for r in results])
        row(f"still {name}: CPU (% of a core)", bare_share, cpu, "<= 3 %" if name == "hint pulsing" else "")
        print(f"{'':44} {'':10} {rate:10.2f}/s presents")
    row("chain blast: CPU per frame (ms)", median([b[2] for b in bare]), median([b[1] for b in blasts]), "<= 2x")
    row("chain blast: longest present gap (ms)", median([b[1] for b in bare]), median([b[0] for b in blasts]), "<= 22 ms")
    print(f"{'':44} (the game's longest {max(b[0] for b in blasts):.1f} ms; chains of "
          f"{', '.join(str(b[2]) for b in blasts)})")
    print(f"({RUNS} runs each, medians; the bare program's CPU is its own at 60 Hz)")


if __name__ == "__main__":
    main()
