#!/usr/bin/env python3
"""Window measurements on an X display (Xvfb is enough):

  * the process's CPU share on a still screen (ShowcaseStill) and while clips play (Showcase);
  * the time from exec to the first presented frame, for the game and for a bare SDL2 program.

  Xvfb :99 -screen 0 1024x1024x24 &
  DISPLAY=:99 python3 bench/render_window.py build
"""
import os
import re
import statistics
import subprocess
import sys
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
GAME = os.path.join(BUILD, "chainlings")
BARE = os.path.join(BUILD, "bench", "bench_render_bare_window")
PRESENTED = re.compile(rb"First frame presented at (\d+) us")
SHOWN = re.compile(rb"Window shown at (\d+) us")
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def cpu_share(scene, settle=3.0, window=10.0):
    p = subprocess.Popen([GAME, "--scene", scene], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        t0, c0 = time.monotonic(), cpu_ticks(p.pid)
        time.sleep(window)
        t1, c1 = time.monotonic(), cpu_ticks(p.pid)
        return 100.0 * (c1 - c0) / TICKS / (t1 - t0)
    finally:
        p.kill()
        p.wait()


def first_frame_ms(command):
    """(window shown, first frame of the scene presented), ms after exec; the bare program's one
    frame counts as both."""
    start = time.monotonic_ns()
    p = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    shown = None
    try:
        for line in p.stderr:
            m = SHOWN.search(line)
            if m:
                shown = (int(m.group(1)) * 1000 - start) / 1e6
            m = PRESENTED.search(line)
            if m:
                presented = (int(m.group(1)) * 1000 - start) / 1e6
                return (shown if shown is not None else presented), presented
        return float("nan"), float("nan")
    finally:
        p.kill()
        p.wait()


def main():
    for scene in ("ShowcaseStill", "Showcase"):
        print(f"cpu {scene}: {cpu_share(scene):.2f}% of a core")
    runs = 15
    for name, command in (("bare SDL2", [BARE]), ("game (start-up scene)", [GAME]), ("game --scene Showcase", [GAME, "--scene", "Showcase"])):
        pairs = [first_frame_ms(command) for _ in range(runs)]
        for label, times in (("window shown", [p[0] for p in pairs]), ("first frame", [p[1] for p in pairs])):
            print(f"{label} {name}: median {statistics.median(times):.1f} ms, min {min(times):.1f}, max {max(times):.1f} ({runs} runs)")


if __name__ == "__main__":
    main()
