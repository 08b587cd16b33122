#!/usr/bin/env python3
"""Writes the map's and the splash's art as SVG sources: assets/art/Map/ (the
world: ground pictures with the winding path, level buttons, stars, the player
marker, scenery, clouds) and assets/art/UI/Map/ (the map's interface icons and
the level popup's booster pictures).

Developer tool, like make_svgs.py: run it after changing a drawing, look at the
result, and commit the SVGs. The build only rasterises them.

    python3 tools/art/map_art.py [--out assets/art]

The ground pictures must agree with game/ui/map/MapLayout: 60 pixels per scene
unit, 12.4 units wide, one episode (20 levels of 1.5 units) tall, and the path
at x = 2.4 sin(2 pi i / 10) for level index i, starting half a level below the
episode's first level.
"""

import argparse
import math
import os
import random
import sys

sys.dont_write_bytecode = True

from svgkit import doc, linear, mix, n, pts, radial, rounded_polygon, star_points, write_if_changed

PPU = 60
WIDTH_UNITS = 12.4
SPACING = 1.5
PER_EPISODE = 20
AMPLITUDE = 2.4
WAVE = 10
GW = round(WIDTH_UNITS * PPU)          # 744
GH = round(SPACING * PER_EPISODE * PPU)  # 1800

written = []


def write(out, rel, text):
    written.append(rel)
    write_if_changed(os.path.join(out, rel + ".svg"), text)


# ---------------------------------------------------------------- ground

def path_x(index):
    return AMPLITUDE * math.sin(2 * math.pi * index / WAVE)


def to_px(x, y_units):
    """Scene units inside one episode (y from the picture's bottom) to pixels."""
    return GW / 2 + x * PPU, GH - y_units * PPU


def path_points(offset=0.0, step=0.05):
    pts_ = []
    t = -0.5 - 0.2
    while t <= PER_EPISODE - 0.5 + 0.2:
        y = (t + 0.5) * SPACING
        pts_.append(to_px(path_x(t) + offset, y))
        t += step
    return pts_


def polyline(points):
    return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points)


SCENERY = {
    # base, patch colours, road edge, road, road dots, extra
    1: ("#8fd86f", ["#7cc95c", "#a5e684", "#b9ec96"], "#c2487e", "#ffb3d1", "#ffffff", "meadow"),
    2: ("#d9a86c", ["#c8955a", "#e7bb82", "#caa06e"], "#6e3a1a", "#f2c27a", "#fff1c8", "river"),
    3: ("#e4f3ff", ["#d2e9fb", "#f5fbff", "#c7e0f5"], "#7b8fd6", "#c9d3ff", "#ffffff", "snow"),
    4: ("#f6dc9c", ["#f0cf88", "#fae7b6", "#eccb7e"], "#b77b3a", "#ffe9b8", "#d98a4a", "bay"),
    5: ("#e7cdf7", ["#f4defc", "#dcbcf2", "#fbeefe"], "#b173d6", "#fff1a8", "#ffffff", "clouds"),
}


def ground(k):
    base, patches, edge, road, dots, kind = SCENERY[k]
    rng = random.Random(k * 101)
    body = [f'<rect width="{GW}" height="{GH}" fill="{base}"/>']
    # Soft patches of a lighter and a darker tone, kept off the top and bottom edges
    # so two pictures of one kind meet without a seam.
    for _ in range(46):
        cx, cy = rng.uniform(0, GW), rng.uniform(60, GH - 60)
        rx, ry = rng.uniform(40, 120), rng.uniform(20, 60)
        body.append(f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(min(ry, cy, GH - cy))}" '
                    f'fill="{rng.choice(patches)}" fill-opacity=".8"/>')
    if kind == "river":
        # A chocolate river along the left edge, clear of the path.
        river = [to_px(-5.0 + 0.45 * math.sin(2 * math.pi * t / 5), (t + 0.5) * SPACING)
                 for t in [i * 0.1 - 0.7 for i in range(int((PER_EPISODE + 0.4) / 0.1) + 1)]]
        body.append(f'<path d="{polyline(river)}" fill="none" stroke="#5a2d12" stroke-width="120" stroke-linecap="round"/>')
        body.append(f'<path d="{polyline(river)}" fill="none" stroke="#7b4420" stroke-width="92" stroke-linecap="round"/>')
        body.append(f'<path d="{polyline(river)}" fill="none" stroke="#9c5a2c" stroke-width="20" stroke-opacity=".7" '
                    'stroke-dasharray="40 70" stroke-linecap="round"/>')
    if kind == "bay":
        # Jelly sea along one side, with a foamy edge.
        body.append(f'<rect x="{GW - 150}" width="150" height="{GH}" fill="#48d1d8"/>')
        wave = " ".join(f"Q{GW - 170 + (20 if i % 2 else -20)} {i * 60 + 30} {GW - 170} {i * 60 + 60}" for i in range(31))
        body.append(f'<path d="M{GW - 170} 0 {wave} L{GW} {GH} L{GW} 0Z" fill="#3cc4cf"/>')
        body.append(f'<path d="M{GW - 170} 0 {wave}" fill="none" stroke="#ffffff" stroke-width="10" stroke-opacity=".8"/>')
    if kind == "snow":
        for _ in range(60):
            cx, cy = rng.uniform(0, GW), rng.uniform(20, GH - 20)
            body.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(rng.uniform(2, 5))}" fill="#ffffff"/>')
    if kind == "meadow":
        for _ in range(70):
            cx, cy = rng.uniform(0, GW), rng.uniform(20, GH - 20)
            c = rng.choice(["#ff7fb2", "#fff27a", "#ffffff", "#b58cff"])
            body.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(rng.uniform(4, 7))}" fill="{c}"/>')
    if kind == "clouds":
        for _ in range(24):
            cx, cy = rng.uniform(0, GW), rng.uniform(80, GH - 80)
            for dx, dy, r in [(-40, 8, 34), (0, -10, 46), (44, 6, 32)]:
                body.append(f'<circle cx="{n(cx + dx)}" cy="{n(cy + dy)}" r="{r}" fill="#ffffff" fill-opacity=".55"/>')
    # The road: a shadow, the edge, the surface and a row of candy dots.
    d = polyline(path_points())
    body.append(f'<path d="{d}" transform="translate(0 8)" fill="none" stroke="#2a1040" stroke-opacity=".18" '
                'stroke-width="78" stroke-linecap="round"/>')
    body.append(f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="78" stroke-linecap="round"/>')
    body.append(f'<path d="{d}" fill="none" stroke="{road}" stroke-width="60" stroke-linecap="round"/>')
    body.append(f'<path d="{d}" fill="none" stroke="{dots}" stroke-width="12" stroke-opacity=".85" '
                'stroke-dasharray="0 34" stroke-linecap="round"/>')
    return doc(GW, GH, "".join(body))


def gate():
    """The banner where one episode gives way to the next (its name is drawn on it)."""
    w, h = GW, 72
    defs = linear("b", [(0, "#ff86b8"), (0.5, "#e83c86"), (1, "#b81f62")])
    body = (f'<rect x="0" y="30" width="{w}" height="16" fill="#7a2a00" fill-opacity=".35"/>'
            '<rect x="150" y="6" width="444" height="60" rx="16" fill="#4a1640" fill-opacity=".25" transform="translate(0 4)"/>'
            '<rect x="150" y="4" width="444" height="60" rx="16" fill="url(#b)" stroke="#7a0f38" stroke-width="4"/>'
            '<rect x="164" y="10" width="416" height="14" rx="7" fill="#ffffff" fill-opacity=".35"/>'
            '<circle cx="136" cy="34" r="20" fill="#fff27a" stroke="#a85200" stroke-width="4"/>'
            '<circle cx="608" cy="34" r="20" fill="#fff27a" stroke="#a85200" stroke-width="4"/>')
    return doc(w, h, body, defs)


# ---------------------------------------------------------------- buttons, stars, marker

def level_button(kind):
    s = 160
    if kind == "opened":
        light, base, dark, rim = "#ffb0d8", "#f0509a", "#b81f66", "#7a0f42"
    elif kind == "current":
        light, base, dark, rim = "#fff6a8", "#ffc21c", "#e07800", "#8a4200"
    else:
        light, base, dark, rim = "#d8d4e6", "#9a94b4", "#6c6688", "#48425e"
    defs = (radial("f", [(0, light), (0.55, base), (1, dark)], cx=0.4, cy=0.32, r=0.8)
            + linear("g", [(0, "#ffffff", 0.85), (1, "#ffffff", 0)]))
    glow = ""
    if kind == "current":
        defs += radial("halo", [(0.6, "#fff7a0", 0.9), (1, "#fff7a0", 0)], cx=0.5, cy=0.5, r=0.5)
        glow = '<circle cx="80" cy="80" r="80" fill="url(#halo)"/>'
    body = (glow +
            '<ellipse cx="80" cy="128" rx="56" ry="16" fill="#2a1040" fill-opacity=".25"/>'
            f'<circle cx="80" cy="80" r="58" fill="{rim}"/>'
            f'<circle cx="80" cy="76" r="54" fill="url(#f)"/>'
            '<ellipse cx="68" cy="50" rx="30" ry="14" transform="rotate(-20 68 50)" fill="url(#g)"/>'
            f'<circle cx="80" cy="76" r="44" fill="none" stroke="#ffffff" stroke-opacity=".35" stroke-width="4"/>')
    return doc(s, s, body, defs)


def star(filled):
    s = 64
    p = star_points(32, 34, 29, 14)
    d = rounded_polygon(p, [5 if i % 2 == 0 else 3 for i in range(10)])
    if filled:
        defs = radial("f", [(0, "#fff8b8"), (0.5, "#ffd02a"), (1, "#f08a00")], cx=0.42, cy=0.35, r=0.75)
        body = f'<path d="{d}" fill="url(#f)" stroke="#a85200" stroke-width="3.5" stroke-linejoin="round"/>'
    else:
        defs = linear("f", [(0, "#a89cc4"), (1, "#7c6e9c")])
        body = f'<path d="{d}" fill="url(#f)" stroke="#4a3a68" stroke-width="3.5" stroke-linejoin="round"/>'
    return doc(s, s, body, defs)


def person():
    """The player's marker: a pin holding a smiling gumdrop."""
    w, h = 150, 180
    defs = (radial("pin", [(0, "#ffffff"), (1, "#ffe3f1")], cx=0.4, cy=0.3)
            + radial("drop", [(0, "#b8f0ff"), (0.6, "#3bb4ff"), (1, "#1d6ac4")], cx=0.4, cy=0.3))
    body = ('<ellipse cx="75" cy="172" rx="26" ry="7" fill="#2a1040" fill-opacity=".3"/>'
            '<path d="M75 170C60 140 14 118 14 72a61 61 0 0 1 122 0c0 46-46 68-61 98Z" fill="#e8327f" stroke="#7a0f42" stroke-width="5"/>'
            '<circle cx="75" cy="72" r="48" fill="url(#pin)"/>'
            '<path d="M75 34c14 0 34 22 34 46a34 30 0 0 1-68 0c0-24 20-46 34-46Z" fill="url(#drop)" stroke="#124a8a" stroke-width="4"/>'
            '<circle cx="63" cy="76" r="5" fill="#1a1030"/><circle cx="87" cy="76" r="5" fill="#1a1030"/>'
            '<path d="M63 90q12 10 24 0" fill="none" stroke="#1a1030" stroke-width="4" stroke-linecap="round"/>'
            '<ellipse cx="64" cy="52" rx="9" ry="5" fill="#ffffff" fill-opacity=".8"/>')
    return doc(w, h, body, defs)


def start_sign():
    """A gingerbread cottage where the path begins."""
    w, h = 180, 170
    body = ('<ellipse cx="90" cy="160" rx="76" ry="10" fill="#2a1040" fill-opacity=".25"/>'
            '<rect x="30" y="72" width="120" height="86" rx="8" fill="#c9783a" stroke="#6e3a1a" stroke-width="5"/>'
            '<path d="M16 82L90 18L164 82Z" fill="#ff6fa8" stroke="#8a1c5c" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M30 78q10 12 20 0q10 12 20 0q10 12 20 0q10 12 20 0q10 12 20 0q10 12 20 0" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
            '<rect x="74" y="108" width="32" height="50" rx="14" fill="#7a3a14"/>'
            '<rect x="42" y="96" width="22" height="22" rx="4" fill="#fff27a" stroke="#6e3a1a" stroke-width="3"/>'
            '<rect x="116" y="96" width="22" height="22" rx="4" fill="#fff27a" stroke="#6e3a1a" stroke-width="3"/>'
            '<circle cx="90" cy="56" r="10" fill="#4fc3ff" stroke="#ffffff" stroke-width="3"/>')
    return doc(w, h, body)


# ---------------------------------------------------------------- scenery

def shadow(cx, cy, rx):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{rx * 0.22:.1f}" fill="#2a1040" fill-opacity=".22"/>'


def lollipop_tree():
    w, h = 140, 200
    swirl = "".join(f'<path d="M70 60m-{r} 0a{r} {r} 0 0 1 {2 * r} 0" fill="none" stroke="#ffffff" stroke-width="8" '
                    f'transform="rotate({a} 70 60)"/>' for r, a in [(40, 0), (26, 120), (12, 240)])
    body = (shadow(70, 190, 30) + '<rect x="64" y="90" width="12" height="100" rx="5" fill="#fff3e0" stroke="#c9a27a" stroke-width="3"/>'
            '<circle cx="70" cy="60" r="54" fill="#ff4f8b" stroke="#a3164f" stroke-width="5"/>' + swirl)
    return doc(w, h, body)


def gumdrop_bush():
    w, h = 170, 120
    body = shadow(85, 108, 70)
    for cx, cy, r, c in [(48, 74, 36, "#3fc24c"), (122, 76, 34, "#2fa83e"), (85, 56, 44, "#56d663")]:
        body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c}" stroke="#1e7a30" stroke-width="4"/>'
    for cx, cy, c in [(60, 50, "#ff5a7a"), (100, 40, "#ffd21c"), (118, 70, "#a453e6"), (44, 80, "#3b8cff")]:
        body += f'<circle cx="{cx}" cy="{cy}" r="9" fill="{c}" stroke="#ffffff" stroke-width="2"/>'
    return doc(w, h, body)


def cocoa_tree():
    w, h = 150, 200
    body = (shadow(75, 190, 36) + '<path d="M66 190L70 110H80L86 190Z" fill="#6e3a1a"/>')
    for cx, cy, r in [(75, 64, 50), (40, 92, 32), (110, 92, 32)]:
        body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#8a4b22" stroke="#4a2410" stroke-width="4"/>'
    for cx, cy in [(60, 50), (92, 58), (48, 96), (104, 98), (76, 84)]:
        body += f'<path d="M{cx} {cy - 12}q9 12 0 18q-9-6 0-18Z" fill="#f2e0c8"/>'
    return doc(w, h, body)


def cookie_rock():
    w, h = 150, 110
    body = (shadow(75, 100, 60) + '<ellipse cx="75" cy="64" rx="62" ry="36" fill="#d79a55" stroke="#7a4a1e" stroke-width="5"/>')
    for cx, cy in [(50, 56), (80, 48), (100, 70), (64, 76), (112, 52)]:
        body += f'<ellipse cx="{cx}" cy="{cy}" rx="8" ry="6" fill="#4a2410"/>'
    return doc(w, h, body)


def iced_pine():
    w, h = 140, 210
    body = shadow(70, 200, 40) + '<rect x="62" y="170" width="16" height="30" fill="#7a4a1e"/>'
    for y, half in [(40, 34), (84, 48), (128, 60)]:
        body += (f'<path d="M70 {y - 40}L{70 + half} {y + 44}H{70 - half}Z" fill="#3aa58a" stroke="#1d6a5a" stroke-width="4" stroke-linejoin="round"/>'
                 f'<path d="M70 {y - 40}L{70 + half * 0.5:.0f} {y}q-10 8-20 0q-10 8-20 0Z" fill="#ffffff"/>')
    return doc(w, h, body)


def cone_peak():
    w, h = 180, 190
    body = (shadow(90, 182, 66) + '<path d="M30 180L90 40L150 180Z" fill="#f0c27a" stroke="#a8742e" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M52 130L128 130M64 102L116 102M42 156L138 156" stroke="#c9904a" stroke-width="4"/>'
            '<circle cx="90" cy="46" r="40" fill="#ffd1e8" stroke="#c2487e" stroke-width="5"/>'
            '<circle cx="78" cy="34" r="6" fill="#ff4f8b"/><circle cx="100" cy="48" r="5" fill="#4fc3ff"/><circle cx="84" cy="58" r="5" fill="#fff27a"/>')
    return doc(w, h, body)


def licorice_palm():
    w, h = 180, 220
    body = shadow(90, 210, 40) + '<path d="M84 210q-8-60 6-120h10q-10 60-4 120Z" fill="#3a1a2a" stroke="#1a0a14" stroke-width="3"/>'
    for a in (-150, -110, -70, -30, 10):
        body += (f'<path d="M92 92q40-30 70 6q-36-14-70-6Z" fill="#48c45c" stroke="#1e7a30" stroke-width="3" '
                 f'transform="rotate({a + 60} 92 92)"/>')
    body += '<circle cx="82" cy="100" r="9" fill="#ff5a7a"/><circle cx="100" cy="102" r="9" fill="#ff5a7a"/>'
    return doc(w, h, body)


def shell():
    w, h = 130, 110
    body = (shadow(65, 100, 50) + '<path d="M65 96L14 56a52 52 0 0 1 102 0Z" fill="#ffb6c8" stroke="#c2487e" stroke-width="5" stroke-linejoin="round"/>')
    for a in (-50, -25, 0, 25, 50):
        body += f'<path d="M65 94L65 30" stroke="#e884a4" stroke-width="4" transform="rotate({a} 65 94)"/>'
    return doc(w, h, body)


def cloud_castle():
    w, h = 190, 210
    body = shadow(95, 200, 70)
    for x, top in [(30, 70), (80, 40), (130, 70)]:
        body += (f'<rect x="{x}" y="{top}" width="34" height="{190 - top}" fill="#fff6fb" stroke="#b173d6" stroke-width="4"/>'
                 f'<path d="M{x - 6} {top}L{x + 17} {top - 36}L{x + 40} {top}Z" fill="#ff86b8" stroke="#b81f62" stroke-width="4" stroke-linejoin="round"/>')
    body += '<rect x="56" y="120" width="80" height="70" fill="#fff6fb" stroke="#b173d6" stroke-width="4"/><path d="M80 190v-30a16 16 0 0 1 32 0v30Z" fill="#b173d6"/>'
    for cx, r in [(40, 30), (95, 36), (150, 30)]:
        body += f'<circle cx="{cx}" cy="192" r="{r}" fill="#ffffff" fill-opacity=".9"/>'
    return doc(w, h, body)


def star_lamp():
    w, h = 110, 200
    p = star_points(55, 46, 40, 18)
    body = (shadow(55, 192, 26) + '<rect x="50" y="80" width="10" height="112" rx="4" fill="#8a6ab0"/>'
            f'<path d="{rounded_polygon(p, 5)}" fill="#fff27a" stroke="#c98a00" stroke-width="4"/>')
    return doc(w, h, body)


def cloud():
    w, h = 300, 150
    body = ""
    for cx, cy, r in [(80, 92, 50), (150, 70, 64), (224, 94, 46), (120, 110, 40), (190, 112, 38)]:
        body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff"/>'
    body = f'<g fill-opacity=".9">{body}</g>'
    return doc(w, h, body)


def near_sweets():
    """A big candy cane leaning in from the edge of the screen."""
    w, h = 200, 320
    defs = '<clipPath id="c"><path d="M120 320V110a50 50 0 0 0-100 0" fill="none"/></clipPath>'
    cane = 'M130 320V110a60 60 0 0 0-120 0v20'
    body = (f'<path d="{cane}" fill="none" stroke="#8a1c3c" stroke-width="50" stroke-linecap="round"/>'
            f'<path d="{cane}" fill="none" stroke="#ffffff" stroke-width="40" stroke-linecap="round"/>'
            f'<path d="{cane}" fill="none" stroke="#f23b50" stroke-width="40" stroke-dasharray="22 22"/>'
            '<path d="M120 320V110" stroke="#ffffff" stroke-opacity=".5" stroke-width="8"/>')
    return doc(w, h, body, defs)


def splash():
    """The start screen: a pink sky, a sun burst, candy hills and lollipops."""
    w, h = 1080, 1920
    defs = (linear("sky", [(0, "#ffb1d6"), (0.55, "#ffd9c2"), (1, "#fff1c9")])
            + radial("sun", [(0, "#fff8c8"), (1, "#fff8c8", 0)], cx=0.5, cy=0.5, r=0.5))
    rays = "".join(f'<path d="M540 620L{540 + 1400 * math.cos(math.radians(a)):.0f} {620 + 1400 * math.sin(math.radians(a)):.0f}'
                   f'L{540 + 1400 * math.cos(math.radians(a + 9)):.0f} {620 + 1400 * math.sin(math.radians(a + 9)):.0f}Z" '
                   'fill="#ffffff" fill-opacity=".16"/>' for a in range(0, 360, 18))
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>{rays}'
            '<circle cx="540" cy="620" r="420" fill="url(#sun)"/>'
            '<path d="M0 1380Q270 1180 540 1330T1080 1300V1920H0Z" fill="#9be07a"/>'
            '<path d="M0 1520Q300 1400 600 1500T1080 1460V1920H0Z" fill="#7cc95c"/>'
            '<path d="M0 1700Q360 1600 700 1690T1080 1660V1920H0Z" fill="#5fb84a"/>')
    for x, y, s, c in [(150, 1300, 1.2, "#ff4f8b"), (930, 1260, 1.0, "#4fc3ff"), (820, 1520, 1.4, "#ffb21c"),
                       (260, 1560, 1.1, "#a453e6")]:
        body += (f'<g transform="translate({x} {y}) scale({s})"><rect x="-7" y="0" width="14" height="170" rx="6" fill="#fff3e0"/>'
                 f'<circle cx="0" cy="-20" r="60" fill="{c}" stroke="#ffffff" stroke-width="6"/>'
                 '<path d="M-36 -20a36 36 0 0 1 72 0a24 24 0 0 1-48 0a12 12 0 0 1 24 0" fill="none" stroke="#ffffff" stroke-width="8"/></g>')
    return doc(w, h, body, defs)


# ---------------------------------------------------------------- interface

def round_button():
    s = 132
    defs = (radial("f", [(0, "#ffffff"), (0.7, "#ffe3f1"), (1, "#ffc2de")], cx=0.4, cy=0.3)
            + linear("g", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)]))
    body = ('<circle cx="66" cy="72" r="60" fill="#2a1040" fill-opacity=".28"/>'
            '<circle cx="66" cy="66" r="60" fill="#e8327f" stroke="#7a0f42" stroke-width="4"/>'
            '<circle cx="66" cy="64" r="50" fill="url(#f)"/>'
            '<ellipse cx="58" cy="34" rx="30" ry="12" fill="url(#g)"/>')
    return doc(s, s, body, defs)


def hud_plate():
    """9-slice plate for counters: border 52 left and right, 48 top and bottom."""
    w, h = 256, 104
    body = ('<rect x="4" y="10" width="248" height="90" rx="45" fill="#2a1040" fill-opacity=".3"/>'
            '<rect x="4" y="4" width="248" height="90" rx="45" fill="#5a2a78" stroke="#2a0d3a" stroke-width="4"/>'
            '<rect x="16" y="12" width="224" height="26" rx="13" fill="#ffffff" fill-opacity=".18"/>')
    return doc(w, h, body)


def icon(body, defs=""):
    return doc(96, 96, body, defs)


def coin():
    defs = radial("f", [(0, "#fff6b0"), (0.6, "#ffc21c"), (1, "#d88a00")], cx=0.4, cy=0.35)
    return icon('<circle cx="48" cy="50" r="40" fill="#985f00"/><circle cx="48" cy="46" r="40" fill="url(#f)" stroke="#985f00" stroke-width="4"/>'
                '<circle cx="48" cy="46" r="28" fill="none" stroke="#fff3a0" stroke-width="4"/>'
                '<path d="M48 28v36M38 36h16a6 6 0 0 1 0 12h-12a6 6 0 0 0 0 12h16" fill="none" stroke="#b86e00" stroke-width="6" stroke-linecap="round"/>', defs)


def heart():
    d = "M48 84C20 62 8 46 8 30a20 20 0 0 1 40-6a20 20 0 0 1 40 6c0 16-12 32-40 54Z"
    defs = radial("f", [(0, "#ffb0c0"), (0.6, "#f23b50"), (1, "#b6142e")], cx=0.35, cy=0.3)
    return icon(f'<path d="{d}" fill="url(#f)" stroke="#7a0a1e" stroke-width="5" stroke-linejoin="round"/>'
                '<ellipse cx="28" cy="30" rx="9" ry="6" fill="#ffffff" fill-opacity=".7" transform="rotate(-30 28 30)"/>', defs)


def star_icon():
    p = star_points(48, 52, 42, 20)
    defs = radial("f", [(0, "#fff8b8"), (0.5, "#ffd02a"), (1, "#f08a00")], cx=0.42, cy=0.35, r=0.75)
    return icon(f'<path d="{rounded_polygon(p, [7 if i % 2 == 0 else 4 for i in range(10)])}" fill="url(#f)" stroke="#a85200" stroke-width="5" stroke-linejoin="round"/>', defs)


def gear():
    teeth = "".join(f'<rect x="42" y="6" width="12" height="20" rx="3" fill="#6c7a9a" transform="rotate({a} 48 48)"/>' for a in range(0, 360, 45))
    return icon(teeth + '<circle cx="48" cy="48" r="30" fill="#8f9cbc" stroke="#4a5670" stroke-width="5"/><circle cx="48" cy="48" r="11" fill="#ffffff" stroke="#4a5670" stroke-width="4"/>')


def gift():
    return icon('<rect x="14" y="40" width="68" height="46" rx="6" fill="#3b8cff" stroke="#123a8a" stroke-width="4"/>'
                '<rect x="8" y="28" width="80" height="18" rx="5" fill="#5aa8ff" stroke="#123a8a" stroke-width="4"/>'
                '<rect x="41" y="28" width="14" height="58" fill="#ffd21c"/>'
                '<path d="M48 28C30 6 14 20 30 28M48 28C66 6 82 20 66 28" fill="none" stroke="#ffd21c" stroke-width="7" stroke-linecap="round"/>')


def wheel():
    cols = ["#f23b50", "#ffd21c", "#3fc24c", "#3b8cff", "#a453e6", "#ff8d1f"]
    segs = ""
    for i, c in enumerate(cols):
        a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
        segs += (f'<path d="M48 50L{48 + 38 * math.cos(a0):.1f} {50 + 38 * math.sin(a0):.1f}A38 38 0 0 1 '
                 f'{48 + 38 * math.cos(a1):.1f} {50 + 38 * math.sin(a1):.1f}Z" fill="{c}"/>')
    return icon(segs + '<circle cx="48" cy="50" r="38" fill="none" stroke="#7a2a00" stroke-width="5"/>'
                '<circle cx="48" cy="50" r="8" fill="#ffffff" stroke="#7a2a00" stroke-width="3"/>'
                '<path d="M40 4h16l-8 16Z" fill="#ffffff" stroke="#7a2a00" stroke-width="3" stroke-linejoin="round"/>')


def video():
    return icon('<rect x="8" y="22" width="80" height="54" rx="12" fill="#a453e6" stroke="#45157a" stroke-width="4"/>'
                '<path d="M40 36v26l22-13Z" fill="#ffffff"/>'
                '<circle cx="78" cy="20" r="14" fill="#ffc21c" stroke="#985f00" stroke-width="3"/>')


def bag():
    return icon('<path d="M16 34h64l-6 52H22Z" fill="#3fc24c" stroke="#1e7a30" stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M32 40V28a16 16 0 0 1 32 0v12" fill="none" stroke="#1e7a30" stroke-width="6" stroke-linecap="round"/>'
                '<circle cx="48" cy="60" r="12" fill="#ffd21c" stroke="#985f00" stroke-width="3"/>')


def box():
    return icon('<path d="M10 34L48 18L86 34V72L48 88L10 72Z" fill="#ff8d1f" stroke="#923705" stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M10 34L48 50L86 34M48 50V88" fill="none" stroke="#923705" stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M29 26L67 42" stroke="#ffd21c" stroke-width="8"/>')


def friends():
    return icon('<circle cx="34" cy="34" r="14" fill="#ffb27a" stroke="#7a3a14" stroke-width="4"/><path d="M10 80a24 22 0 0 1 48 0Z" fill="#3b8cff" stroke="#123a8a" stroke-width="4"/>'
                '<circle cx="64" cy="38" r="13" fill="#f5c89a" stroke="#7a3a14" stroke-width="4"/><path d="M42 84a22 20 0 0 1 44 0Z" fill="#f23b50" stroke="#7a0a1e" stroke-width="4"/>'
                '<path d="M78 10v16M70 18h16" stroke="#3fc24c" stroke-width="6" stroke-linecap="round"/>')


def trophy():
    return icon('<path d="M26 14h44v20a22 22 0 0 1-44 0Z" fill="#ffc21c" stroke="#985f00" stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M26 22H12a14 14 0 0 0 16 20M70 22h14a14 14 0 0 1-16 20" fill="none" stroke="#985f00" stroke-width="5"/>'
                '<rect x="42" y="56" width="12" height="16" fill="#d88a00"/><rect x="28" y="72" width="40" height="14" rx="4" fill="#a453e6" stroke="#45157a" stroke-width="4"/>')


def podium():
    return icon('<rect x="34" y="30" width="28" height="58" fill="#ffc21c" stroke="#985f00" stroke-width="4"/>'
                '<rect x="8" y="50" width="26" height="38" fill="#c8d0e0" stroke="#5d6682" stroke-width="4"/>'
                '<rect x="62" y="60" width="26" height="28" fill="#e8a06a" stroke="#7a4a1e" stroke-width="4"/>'
                f'<path d="{rounded_polygon(star_points(48, 16, 12, 6), 2)}" fill="#ffffff" stroke="#985f00" stroke-width="2"/>')


def games(on):
    pad = "#3fc24c" if on else "#8f9cbc"
    return icon(f'<rect x="8" y="28" width="80" height="44" rx="22" fill="{pad}" stroke="#2a3450" stroke-width="5"/>'
                '<path d="M28 42v16M20 50h16" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
                '<circle cx="62" cy="44" r="6" fill="#ffd21c"/><circle cx="72" cy="56" r="6" fill="#f23b50"/>')


def login():
    return icon('<circle cx="48" cy="48" r="40" fill="#3b8cff" stroke="#123a8a" stroke-width="4"/>'
                '<circle cx="48" cy="38" r="14" fill="#ffffff"/><path d="M24 74a24 20 0 0 1 48 0Z" fill="#ffffff"/>')


def arrow():
    return icon('<path d="M48 10L84 50H62V86H34V50H12Z" fill="#ffd21c" stroke="#985f00" stroke-width="5" stroke-linejoin="round"/>')


def dot():
    return doc(40, 40, '<circle cx="20" cy="20" r="16" fill="#f23b50" stroke="#ffffff" stroke-width="4"/>'
                       '<rect x="17" y="9" width="6" height="14" rx="3" fill="#ffffff"/><circle cx="20" cy="29" r="3" fill="#ffffff"/>')


def plus():
    return doc(64, 64, '<circle cx="32" cy="32" r="28" fill="#3fc24c" stroke="#125c26" stroke-width="4"/>'
                       '<path d="M32 18v28M18 32h28" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>')


def tick():
    return doc(96, 96, '<circle cx="48" cy="48" r="40" fill="#3fc24c" stroke="#125c26" stroke-width="5"/>'
                       '<path d="M28 50l14 14l26-30" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')


def lock():
    return doc(96, 96, '<path d="M30 44V32a18 18 0 0 1 36 0v12" fill="none" stroke="#5d5582" stroke-width="9"/>'
                       '<rect x="18" y="42" width="60" height="46" rx="10" fill="#a49bc8" stroke="#5d5582" stroke-width="5"/>'
                       '<circle cx="48" cy="62" r="7" fill="#5d5582"/><rect x="45" y="62" width="6" height="14" fill="#5d5582"/>')


def close():
    return doc(96, 96, '<circle cx="48" cy="50" r="40" fill="#7a0f38"/><circle cx="48" cy="46" r="40" fill="#f23b50" stroke="#7a0f38" stroke-width="4"/>'
                       '<path d="M32 30l32 32M64 30L32 62" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>')


def booster_moves():
    # "+5" across the middle: the stock badge covers the lower right corner.
    return doc(128, 128, '<circle cx="64" cy="64" r="56" fill="#3b8cff" stroke="#123a8a" stroke-width="5"/>'
                         '<circle cx="64" cy="64" r="44" fill="none" stroke="#a8dcff" stroke-width="4"/>'
                         '<text x="62" y="82" font-family="DejaVu Sans" font-weight="bold" font-size="54" '
                         'text-anchor="middle" fill="#ffffff" stroke="#123a8a" stroke-width="3">+5</text>')


def booster_rainbow():
    cols = ["#f23b50", "#ff8d1f", "#ffd21c", "#3fc24c", "#3b8cff", "#a453e6"]
    rings = "".join(f'<circle cx="64" cy="64" r="{50 - i * 7}" fill="{c}"/>' for i, c in enumerate(cols))
    return doc(128, 128, '<circle cx="64" cy="64" r="56" fill="#45157a"/>' + rings +
               '<circle cx="64" cy="64" r="12" fill="#ffffff"/><ellipse cx="46" cy="40" rx="14" ry="7" fill="#ffffff" fill-opacity=".7"/>')


def booster_bomb():
    return doc(128, 128, '<circle cx="60" cy="72" r="44" fill="#3a2a5a" stroke="#1a1030" stroke-width="5"/>'
                         '<rect x="70" y="20" width="22" height="20" rx="4" fill="#6c5a8a" transform="rotate(30 81 30)"/>'
                         '<path d="M86 22q10-14 22-6" fill="none" stroke="#c9a27a" stroke-width="5"/>'
                         f'<path d="{rounded_polygon(star_points(110, 14, 12, 5, 8), 2)}" fill="#ffd21c"/>'
                         '<ellipse cx="44" cy="54" rx="12" ry="8" fill="#ffffff" fill-opacity=".45"/>')


def speaker(on):
    ink = "#7a2a6a"
    body = (f'<path d="M14 38h16l22-18v56L30 58H14Z" fill="{ink}" stroke="{ink}" stroke-width="5" stroke-linejoin="round"/>')
    if on:
        body += f'<path d="M62 34q10 14 0 28M70 24q20 24 0 48" fill="none" stroke="{ink}" stroke-width="6" stroke-linecap="round"/>'
    else:
        body += '<path d="M62 34l22 28M84 34L62 62" stroke="#f23b50" stroke-width="8" stroke-linecap="round"/>'
    return doc(96, 96, body)


def note(on):
    ink = "#7a2a6a"
    body = (f'<path d="M36 70V22l40-8v48" fill="none" stroke="{ink}" stroke-width="8" stroke-linejoin="round"/>'
            f'<ellipse cx="28" cy="72" rx="12" ry="9" fill="{ink}"/><ellipse cx="68" cy="64" rx="12" ry="9" fill="{ink}"/>')
    if not on:
        body += '<path d="M14 14l68 68" stroke="#f23b50" stroke-width="9" stroke-linecap="round"/>'
    return doc(96, 96, body)


MAP = {
    "level_opened": lambda: level_button("opened"),
    "level_current": lambda: level_button("current"),
    "level_locked": lambda: level_button("locked"),
    "star_gold": lambda: star(True),
    "star_grey": lambda: star(False),
    "person": person,
    "start_sign": start_sign,
    "gate": gate,
    "lollipop_tree": lollipop_tree,
    "gumdrop_bush": gumdrop_bush,
    "cocoa_tree": cocoa_tree,
    "cookie_rock": cookie_rock,
    "iced_pine": iced_pine,
    "cone_peak": cone_peak,
    "licorice_palm": licorice_palm,
    "shell": shell,
    "cloud_castle": cloud_castle,
    "star_lamp": star_lamp,
    "cloud": cloud,
    "near_sweets": near_sweets,
    "splash": splash,
}
for k in SCENERY:
    MAP[f"ground_{k}"] = (lambda k=k: ground(k))

UI = {
    "round_button": round_button, "hud_plate": hud_plate, "coin": coin, "heart": heart, "star": star_icon,
    "gear": gear, "gift": gift, "wheel": wheel, "video": video, "bag": bag, "box": box, "friends": friends,
    "trophy": trophy, "podium": podium, "games": lambda: games(False), "games_on": lambda: games(True),
    "login": login, "arrow": arrow, "dot": dot, "plus": plus, "tick": tick, "lock": lock, "close": close,
    "booster_moves": booster_moves, "booster_rainbow": booster_rainbow, "booster_bomb": booster_bomb,
    "sound_on": lambda: speaker(True), "sound_off": lambda: speaker(False),
    "music_on": lambda: note(True), "music_off": lambda: note(False),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "art"))
    out = os.path.normpath(ap.parse_args().out)
    for name, draw in MAP.items():
        write(out, f"Map/{name}", draw())
    for name, draw in UI.items():
        write(out, f"UI/Map/{name}", draw())
    print(f"wrote {len(written)} SVG files under {out}")


if __name__ == "__main__":
    main()
