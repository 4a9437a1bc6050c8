#!/usr/bin/env python3
"""Draws the level map's five chapter pictures, assets/art/ui/map_chapter_N.svg.

Each chapter is one page of the map, 480 x 900 canvas pixels: its ground, the road that winds
through its levels (and on over the seams into the next chapters), and scenery scattered where
the road and the buttons leave room. The road runs through the buttons exactly where the map's
layout puts them: the script asks the game for them, headless, so run it again after moving the
buttons (the menus tests check that the pictures and the layout agree). The scenery is placed by a
seeded generator, so the same layout gives the same pictures.

Usage: tools/map_chapters.py [GAME]     (default: build/chainlings)
"""
import json
import math
import os
import random
import subprocess
import sys

PAGES, PER_PAGE = 5, 24
W, H = 480, 900
ROAD_KERB, ROAD_SURFACE = 34, 24
# Scenery keeps this far from the road's middle and from a button's centre.
ROAD_CLEARANCE, BUTTON_CLEARANCE = ROAD_KERB / 2 + 4, 42
PAGES_PATH = "MapCanvas/ScrollView/Pages/"
NAMES = ["meadow", "forest", "lake", "autumn hills", "snowfields"]
# Each chapter's road: surface and kerb.
ROADS = [("#fadd94", "#8c5c21"), ("#d6a873", "#4a3017"), ("#f5e8c7", "#785938"),
         ("#edb387", "#7d2e12"), ("#e0f2ff", "#54739e")]


def button_stops(game):
    """Every button's centre in level order, in canvas pixels from the middle of the first page."""
    lines = ["load LevelSelect", "frames 3", "find " + PAGES_PATH + "Page1", "find " + PAGES_PATH + "Page2"]
    for level in range(1, PAGES * PER_PAGE + 1):
        lines.append("find %sPage%d/Level%d" % (PAGES_PATH, (level - 1) // PER_PAGE + 1, level))
    run = subprocess.run([game, "--headless", "--script", "-"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True)
    answers = [json.loads(line) for line in run.stdout.splitlines()][2:]
    first, second = answers[0]["position"], answers[1]["position"]
    units = (second[0] - first[0]) / W  # world units per canvas pixel
    return [((a["position"][0] - first[0]) / units, (a["position"][1] - first[1]) / units) for a in answers[2:]]


def curve_controls(stops, i):
    """The cubic from stop i to stop i + 1 that passes through both, leaving each in the direction
    from the stop before it to the stop after it; both ends run straight on past the last stops."""
    def at(k):
        if k < 0:
            return (2 * stops[0][0] - stops[1][0], 2 * stops[0][1] - stops[1][1])
        if k >= len(stops):
            return (2 * stops[-1][0] - stops[-2][0], 2 * stops[-1][1] - stops[-2][1])
        return stops[k]
    p0, p1, p2, p3 = at(i - 1), at(i), at(i + 1), at(i + 2)
    c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
    c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
    return p1, c1, c2, p2


def bezier(p1, c1, c2, p2, t):
    u = 1 - t
    return tuple(u * u * u * p1[k] + 3 * u * u * t * c1[k] + 3 * u * t * t * c2[k] + t * t * t * p2[k] for k in range(2))


def road_run(stops, chapter):
    """The path of chapter `chapter`'s road, from its first level to the next chapter's first, in
    the first page's picture coordinates: another page moves it by its offset."""
    first = chapter * PER_PAGE
    last = min(first + PER_PAGE, len(stops) - 1)
    to_svg = lambda p: (p[0] + W / 2, H / 2 - p[1])
    parts = ["M %.1f %.1f" % to_svg(stops[first])]
    for i in range(first, last):
        _, c1, c2, p2 = curve_controls(stops, i)
        parts.append("C %.1f %.1f %.1f %.1f %.1f %.1f" % (to_svg(c1) + to_svg(c2) + to_svg(p2)))
    return " ".join(parts)


def road_samples(stops):
    samples = []
    for i in range(len(stops) - 1):
        controls = curve_controls(stops, i)
        samples += [bezier(*controls, t=k / 24) for k in range(24)]
    return samples + [stops[-1]]


# Each chapter's ground, top and bottom; and its scenery, drawn once and placed many times.
GROUNDS = [
    ("#b5e48c", "#76c893"),   # meadow: top, bottom
    ("#5a9e55", "#3b7a3f"),   # forest
    ("#7cc6e8", "#3b95c9"),   # lake
    ("#f2c26b", "#dd8f3c"),   # autumn hills
    ("#f4f9ff", "#cfe3f7"),   # snowfields
]

SYMBOLS = {
 0: '''
  <g id="bush"><ellipse cx="0" cy="6" rx="19" ry="6" fill="#14532d" opacity="0.25"/><circle cx="-8" cy="0" r="11" fill="#2f9e44" stroke="#1b5e20" stroke-width="2"/><circle cx="8" cy="-1" r="12" fill="#37b24d" stroke="#1b5e20" stroke-width="2"/><circle cx="0" cy="-8" r="11" fill="#40c057" stroke="#1b5e20" stroke-width="2"/><circle cx="-3" cy="-12" r="4" fill="#b2f2bb" opacity="0.7"/></g>
  <g id="tree"><ellipse cx="0" cy="22" rx="18" ry="5" fill="#14532d" opacity="0.25"/><rect x="-4" y="4" width="8" height="18" rx="2" fill="#8d5524" stroke="#5c3317" stroke-width="1.5"/><circle cx="0" cy="-8" r="20" fill="#2b8a3e" stroke="#1b5e20" stroke-width="2.5"/><circle cx="-7" cy="-15" r="7" fill="#69db7c" opacity="0.7"/></g>
  <g id="flowerPink"><g fill="#f783ac"><circle cx="0" cy="-4" r="3.2"/><circle cx="3.8" cy="-1.2" r="3.2"/><circle cx="2.4" cy="3.2" r="3.2"/><circle cx="-2.4" cy="3.2" r="3.2"/><circle cx="-3.8" cy="-1.2" r="3.2"/></g><circle r="2.2" fill="#ffd43b"/></g>
  <g id="flowerWhite"><g fill="#ffffff"><circle cx="0" cy="-4" r="3.2"/><circle cx="3.8" cy="-1.2" r="3.2"/><circle cx="2.4" cy="3.2" r="3.2"/><circle cx="-2.4" cy="3.2" r="3.2"/><circle cx="-3.8" cy="-1.2" r="3.2"/></g><circle r="2.2" fill="#fab005"/></g>
  <g id="flowerYellow"><g fill="#ffd43b"><circle cx="0" cy="-4" r="3.2"/><circle cx="3.8" cy="-1.2" r="3.2"/><circle cx="2.4" cy="3.2" r="3.2"/><circle cx="-2.4" cy="3.2" r="3.2"/><circle cx="-3.8" cy="-1.2" r="3.2"/></g><circle r="2.2" fill="#e8590c"/></g>
  <g id="tuft" fill="none" stroke="#2b8a3e" stroke-width="2.2" stroke-linecap="round"><path d="M-5 4 Q-6 -2 -9 -6"/><path d="M0 4 V-8"/><path d="M5 4 Q6 -2 9 -6"/></g>
  <g id="stone"><ellipse cx="0" cy="0" rx="9" ry="6" fill="#adb5bd" stroke="#495057" stroke-width="2"/><ellipse cx="-2" cy="-2" rx="4" ry="2" fill="#f1f3f5" opacity="0.8"/></g>
''',
 1: '''
  <g id="pine"><ellipse cx="0" cy="26" rx="17" ry="5" fill="#081c15" opacity="0.3"/><rect x="-3.5" y="16" width="7" height="10" fill="#6f4518"/><path d="M0 -30 L14 -8 L7 -8 L18 8 L9 8 L21 20 L-21 20 L-9 8 L-18 8 L-7 -8 L-14 -8 Z" fill="#1b5e20" stroke="#0b3d17" stroke-width="2.5" stroke-linejoin="round"/><path d="M0 -24 L-8 -10 L-3 -10 Z" fill="#4caf50" opacity="0.7"/></g>
  <g id="mushroom"><rect x="-3" y="-2" width="6" height="9" rx="2" fill="#fff4e6" stroke="#7f5539" stroke-width="1.5"/><path d="M-11 0 A11 9 0 0 1 11 0 Z" fill="#e03131" stroke="#7f1d1d" stroke-width="2"/><circle cx="-4" cy="-4" r="2" fill="#fff"/><circle cx="4" cy="-5" r="1.6" fill="#fff"/><circle cx="1" cy="-1.5" r="1.3" fill="#fff"/></g>
  <g id="fern" fill="none" stroke="#74c69d" stroke-width="2" stroke-linecap="round"><path d="M0 8 Q-2 -4 -10 -10"/><path d="M0 8 Q2 -6 10 -11"/><path d="M0 8 V-12"/></g>
  <g id="log"><rect x="-16" y="-5" width="32" height="10" rx="5" fill="#8d5524" stroke="#4a2511" stroke-width="2"/><ellipse cx="16" cy="0" rx="4" ry="5" fill="#deb887" stroke="#4a2511" stroke-width="2"/></g>
''',
 2: '''
  <g id="wave" fill="none" stroke="#e7f5ff" stroke-width="2.4" stroke-linecap="round" opacity="0.8"><path d="M-12 0 q6 -5 12 0 q6 5 12 0"/></g>
  <g id="lily"><path d="M0 0 L10 -4 A11 9 0 1 1 10 4 Z" fill="#40c057" stroke="#2b8a3e" stroke-width="1.8"/><g fill="#fcc2d7"><ellipse cx="-2" cy="-4" rx="2.5" ry="4"/><ellipse cx="-5" cy="-1" rx="4" ry="2.5"/><ellipse cx="1" cy="-1" rx="4" ry="2.5"/></g><circle cx="-2" cy="-1.5" r="1.5" fill="#ffd43b"/></g>
  <g id="reeds"><g stroke="#2f9e44" stroke-width="2.2" stroke-linecap="round"><path d="M-6 10 Q-7 -4 -9 -14"/><path d="M0 10 V-18"/><path d="M6 10 Q7 -4 10 -12"/></g><rect x="-2.5" y="-20" width="5" height="10" rx="2.5" fill="#8d5524"/><rect x="-11.5" y="-17" width="5" height="9" rx="2.5" fill="#8d5524" transform="rotate(-12 -9 -12)"/></g>
  <g id="island"><ellipse cx="0" cy="2" rx="24" ry="11" fill="#f4e3b1" stroke="#b08d57" stroke-width="2"/><ellipse cx="-4" cy="-1" rx="14" ry="6" fill="#69db7c"/><path d="M-8 -2 V-9 M-4 -2 V-12 M0 -2 V-8" stroke="#2b8a3e" stroke-width="2" stroke-linecap="round"/></g>
  <g id="rock"><path d="M-12 5 Q-11 -6 -2 -8 Q9 -9 12 4 Z" fill="#868e96" stroke="#343a40" stroke-width="2"/><path d="M-6 -3 Q-2 -6 3 -5" stroke="#dee2e6" stroke-width="2" fill="none" stroke-linecap="round"/><path d="M-15 6 H15" stroke="#e7f5ff" stroke-width="2" stroke-linecap="round" opacity="0.8"/></g>
''',
 3: '''
  <g id="oak"><ellipse cx="0" cy="22" rx="18" ry="5" fill="#7c2d12" opacity="0.3"/><rect x="-4" y="4" width="8" height="18" rx="2" fill="#7f4f24" stroke="#4a2511" stroke-width="1.5"/><circle cx="-8" cy="-6" r="14" fill="#e8590c" stroke="#9c3d10" stroke-width="2.2"/><circle cx="8" cy="-7" r="14" fill="#f08c00" stroke="#9c3d10" stroke-width="2.2"/><circle cx="0" cy="-16" r="13" fill="#fd7e14" stroke="#9c3d10" stroke-width="2.2"/><circle cx="-4" cy="-19" r="4" fill="#ffd8a8" opacity="0.7"/></g>
  <g id="redtree"><ellipse cx="0" cy="20" rx="15" ry="4" fill="#7c2d12" opacity="0.3"/><rect x="-3" y="4" width="6" height="16" rx="2" fill="#7f4f24"/><circle cx="0" cy="-6" r="16" fill="#c92a2a" stroke="#7f1d1d" stroke-width="2.2"/><circle cx="-6" cy="-12" r="5" fill="#ffa8a8" opacity="0.6"/></g>
  <g id="leaf"><path d="M0 -6 Q6 0 0 6 Q-6 0 0 -6 Z" fill="#e03131"/><path d="M0 -5 V5" stroke="#7f1d1d" stroke-width="1"/></g>
  <g id="leafGold"><path d="M0 -6 Q6 0 0 6 Q-6 0 0 -6 Z" fill="#fab005"/><path d="M0 -5 V5" stroke="#a05a00" stroke-width="1"/></g>
  <g id="pumpkin"><ellipse cx="0" cy="0" rx="11" ry="8.5" fill="#f76707" stroke="#a33b00" stroke-width="2"/><path d="M-4 -7 Q-6 0 -4 7 M4 -7 Q6 0 4 7" stroke="#a33b00" stroke-width="1.5" fill="none"/><rect x="-1.5" y="-12" width="3" height="5" rx="1" fill="#5c940d"/></g>
  <g id="hay"><path d="M-16 8 Q-15 -12 0 -13 Q15 -12 16 8 Z" fill="#ffd43b" stroke="#b07d00" stroke-width="2"/><path d="M-10 -2 H10 M-12 4 H12" stroke="#e0a800" stroke-width="1.6"/></g>
''',
 4: '''
  <g id="snowpine"><ellipse cx="0" cy="26" rx="17" ry="5" fill="#74a9d8" opacity="0.35"/><rect x="-3.5" y="16" width="7" height="10" fill="#6f4518"/><path d="M0 -30 L14 -8 L7 -8 L18 8 L9 8 L21 20 L-21 20 L-9 8 L-18 8 L-7 -8 L-14 -8 Z" fill="#2f6f4f" stroke="#1d3f30" stroke-width="2.5" stroke-linejoin="round"/><path d="M0 -30 L8 -17 Q3 -14 0 -17 Q-3 -14 -8 -17 Z M-13 -4 L13 -4 L16 1 Q8 4 0 1 Q-8 4 -16 1 Z M-17 12 L17 12 L20 17 Q10 20 0 16 Q-10 20 -20 17 Z" fill="#ffffff"/></g>
  <g id="mound"><ellipse cx="0" cy="0" rx="22" ry="9" fill="#ffffff" stroke="#a5c8ec" stroke-width="2"/><ellipse cx="6" cy="3" rx="12" ry="4" fill="#dbeafe"/></g>
  <g id="flake" stroke="#74a9d8" stroke-width="2" stroke-linecap="round"><path d="M0 -8 V8 M-7 -4 L7 4 M-7 4 L7 -4"/><path d="M-2 -6 L0 -4 L2 -6 M-2 6 L0 4 L2 6" fill="none"/></g>
  <g id="sparkle"><path d="M0 -6 L1.5 -1.5 L6 0 L1.5 1.5 L0 6 L-1.5 1.5 L-6 0 L-1.5 -1.5 Z" fill="#ffffff" stroke="#a5c8ec" stroke-width="1"/></g>
  <g id="snowman"><ellipse cx="0" cy="15" rx="14" ry="4" fill="#74a9d8" opacity="0.35"/><circle cx="0" cy="6" r="10" fill="#fff" stroke="#74a9d8" stroke-width="2"/><circle cx="0" cy="-9" r="7" fill="#fff" stroke="#74a9d8" stroke-width="2"/><path d="M0 -9 L7 -7.5 L0 -7 Z" fill="#f76707"/><circle cx="-2.5" cy="-11" r="1.2" fill="#212529"/><circle cx="2" cy="-11.5" r="1.2" fill="#212529"/><path d="M-7 -3 Q0 0 7 -3" stroke="#e03131" stroke-width="3" fill="none" stroke-linecap="round"/></g>
  <g id="icerock"><path d="M-10 6 L-6 -8 L2 -11 L10 -2 L8 6 Z" fill="#c5e4fb" stroke="#5c8fc4" stroke-width="2" stroke-linejoin="round"/><path d="M-4 -6 L1 -8 L4 -3" stroke="#ffffff" stroke-width="2" fill="none"/></g>
''',
}

KINDS = {
 0: [("tree", 24, 1.2, (0.9, 1.2)), ("bush", 20, 2, (0.8, 1.1)), ("flowerPink", 7, 3, (0.9, 1.3)),
     ("flowerWhite", 7, 3, (0.9, 1.3)), ("flowerYellow", 7, 3, (0.9, 1.3)), ("tuft", 9, 4, (0.9, 1.3)), ("stone", 10, 1, (0.8, 1.2))],
 1: [("pine", 26, 5, (0.8, 1.25)), ("mushroom", 11, 2, (0.8, 1.2)), ("fern", 12, 3, (0.9, 1.3)), ("log", 18, 0.6, (0.8, 1.0))],
 2: [("wave", 13, 6, (0.8, 1.3)), ("lily", 11, 3, (0.8, 1.2)), ("reeds", 16, 2, (0.8, 1.2)), ("island", 25, 0.8, (0.9, 1.2)), ("rock", 14, 1.2, (0.8, 1.2))],
 3: [("oak", 26, 2.5, (0.85, 1.2)), ("redtree", 20, 1.5, (0.85, 1.2)), ("leaf", 6, 4, (0.8, 1.3)), ("leafGold", 6, 4, (0.8, 1.3)),
     ("pumpkin", 12, 1.2, (0.8, 1.1)), ("hay", 17, 0.8, (0.8, 1.1))],
 4: [("snowpine", 26, 3.5, (0.8, 1.2)), ("mound", 22, 2, (0.7, 1.1)), ("flake", 9, 3, (0.8, 1.3)), ("sparkle", 7, 3, (0.8, 1.4)),
     ("snowman", 16, 0.4, (0.9, 1.1)), ("icerock", 12, 1.2, (0.8, 1.2))],
}


def clear(page, x, y, r, samples, stops):
    cx, cy = x + W * page - W / 2, H / 2 - y
    near = lambda p, d: abs(p[0] - cx) < d and abs(p[1] - cy) < d and math.hypot(p[0] - cx, p[1] - cy) < d
    return (not any(near(p, ROAD_CLEARANCE + r) for p in samples)
            and not any(near(p, BUTTON_CLEARANCE + r) for p in stops))


def scatter(page, rng, kinds, tries, placed, samples, stops):
    """Scenery of `kinds` (symbol, radius, weight, scale range) where it fits: clear of the road, the
    buttons and what is already placed, and off the seams, where the neighbour's ground fades in."""
    uses = []
    total = sum(k[2] for k in kinds)
    for _ in range(tries):
        pick = rng.uniform(0, total)
        for kind in kinds:
            pick -= kind[2]
            if pick <= 0:
                break
        symbol, radius, _, (smallest, largest) = kind
        scale = rng.uniform(smallest, largest)
        r = radius * scale
        x, y = rng.uniform(8, W - 8), rng.uniform(r, H - r)
        if (page > 0 and x < 30 + r) or (page < PAGES - 1 and x > W - 30 - r):
            continue
        if not clear(page, x, y, r, samples, stops) or any(math.hypot(x - px, y - py) < r + pr + 2 for px, py, pr in placed):
            continue
        placed.append((x, y, r))
        flip = -1 if rng.random() < 0.5 else 1
        uses.append((y, '<use xlink:href="#%s" transform="translate(%.0f %.0f) scale(%.2f %.2f)"/>' % (symbol, x, y, scale * flip, scale)))
    return uses


def gradient(name, colours):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (name, colours[0], colours[1]))


def chapter_svg(page, stops, samples):
    rng = random.Random(1000 + page)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="480" height="900" viewBox="0 0 480 900">',
           "  <!-- Chapter %d of the level map, the %s: levels %d-%d. Drawn by tools/map_chapters.py from the map's"
           % (page + 1, NAMES[page], page * PER_PAGE + 1, (page + 1) * PER_PAGE),
           "       layout: the road runs through the buttons' centres and on over the seams, each edge fades into",
           "       the next chapter's ground, and the scenery keeps clear of the road and the buttons. -->",
           "  <defs>", "    " + gradient("ground", GROUNDS[page])]
    if page > 0:
        out += ["    " + gradient("before", GROUNDS[page - 1]),
                '    <linearGradient id="fadeLeft" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0.5"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>',
                '    <mask id="maskLeft"><rect width="70" height="900" fill="url(#fadeLeft)"/></mask>']
    if page < PAGES - 1:
        out += ["    " + gradient("after", GROUNDS[page + 1]),
                '    <linearGradient id="fadeRight" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0"/><stop offset="1" stop-color="#fff" stop-opacity="0.5"/></linearGradient>',
                '    <mask id="maskRight"><rect x="410" width="70" height="900" fill="url(#fadeRight)"/></mask>']
    runs = [c for c in (page - 1, page, page + 1) if 0 <= c < PAGES]
    for c in runs:
        out.append('    <path id="road%d" d="%s"/>' % (c + 1, road_run(stops, c)))
    out.append(SYMBOLS[page].strip("\n"))
    out += ["  </defs>", '  <rect width="480" height="900" fill="url(#ground)"/>']
    if page > 0:
        out.append('  <rect width="70" height="900" fill="url(#before)" mask="url(#maskLeft)"/>')
    if page < PAGES - 1:
        out.append('  <rect x="410" width="70" height="900" fill="url(#after)" mask="url(#maskRight)"/>')
    # The road: every chapter's run that reaches this page, kerbs below surfaces, a dashed line down the middle.
    for layer, width in ((1, ROAD_KERB), (0, ROAD_SURFACE)):
        for c in runs:
            out.append('  <use xlink:href="#road%d" transform="translate(%d 0)" fill="none" stroke="%s" stroke-width="%d" '
                       'stroke-linecap="round" stroke-linejoin="round"/>' % (c + 1, -W * page, ROADS[c][layer], width))
    for c in runs:
        out.append('  <use xlink:href="#road%d" transform="translate(%d 0)" fill="none" stroke="#ffffff" stroke-opacity="0.55" '
                   'stroke-width="2.5" stroke-dasharray="7 9" stroke-linecap="round"/>' % (c + 1, -W * page))
    placed, uses = [], []
    big = [k for k in KINDS[page] if k[1] >= 16]
    small = [k for k in KINDS[page] if k[1] < 16]
    uses += scatter(page, rng, big, 900, placed, samples, stops)
    uses += scatter(page, rng, small, 1400, placed, samples, stops)
    out += ["  " + use for _, use in sorted(uses)]
    return "\n".join(out + ["</svg>"]) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "chainlings")
    stops = button_stops(game)
    samples = road_samples(stops)
    for page in range(PAGES):
        path = os.path.join(root, "assets", "art", "ui", "map_chapter_%d.svg" % (page + 1))
        with open(path, "w") as f:
            f.write(chapter_svg(page, stops, samples))
        print(path)


if __name__ == "__main__":
    main()
