#!/usr/bin/env python3
"""Writes the play scene's top-bar art as SVG sources under assets/art/:

    Cakes/cake_<n>_<stage>   n = 1..5, stage 1..4   256 x 256, pivot centre
        the cake of a level (its "cake" number) as it grows a stage per star:
        1 plain sponge, 2 frosted with cream, 3 two tiers with fruit,
        4 two tiers with fruit, candles and a cherry. The five cakes differ in
        sponge, icing and fruit: 1 strawberry, 2 chocolate-raspberry,
        3 lemon, 4 blueberry, 5 mint-chocolate.
    TopBar/panel            128 x 128  9-slice, border 48: the bar's plum panel
    TopBar/target_panel     128 x 128  9-slice, border 44: the light target panel
    TopBar/moves_badge      200 x 200  round badge behind the moves
    TopBar/bar_frame         96 x 48   9-slice, border 22: the score bar's groove
    TopBar/bar_fill         548 x 32   the score bar's fill (drawn filled from the left)
    TopBar/star_grey, star_gold  96 x 96  star marks on the score bar
    TopBar/tick              96 x 96   a met target

Developer tool like make_svgs.py: run it after changing a drawing, then
rebuild the art_sprites target and look at the result. Interface sprites are
used at 100 pixels per canvas unit.

    python3 tools/art/make_topbar_svgs.py [--out assets/art]
"""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

from svgkit import doc, linear, mix, n, pts, radial, star_points, write_if_changed

written = []


def write(out, rel, text):
    written.append(rel)
    write_if_changed(os.path.join(out, rel + ".svg"), text)


# ---------------------------------------------------------------- cakes

S = 256
CX = 128

# sponge (light, dark), icing (light, base, dark), cream dots, fruit kind
CAKES = {
    1: dict(sponge=("#fbe0a6", "#d9a760"), icing=("#ffe3ef", "#ff9cc4", "#d45a8e"), cream="#fff6fa",
            jam="#e2344f", fruit="strawberry"),
    2: dict(sponge=("#9a5f3c", "#5e3420"), icing=("#8a5232", "#5a2e18", "#3a1a0a"), cream="#f3d9c0",
            jam="#c42046", fruit="raspberry"),
    3: dict(sponge=("#fff2a8", "#e8c455"), icing=("#ffffff", "#fff6d6", "#e3cf8a"), cream="#fff8dc",
            jam="#f2c21a", fruit="lemon"),
    4: dict(sponge=("#f6e3c2", "#d2ad78"), icing=("#e8dcff", "#b89af0", "#7e5cc4"), cream="#f6f0ff",
            jam="#5b3fb8", fruit="blueberry"),
    5: dict(sponge=("#7a4a30", "#4a2a18"), icing=("#dcffee", "#8ee6bd", "#42b084"), cream="#f4fff9",
            jam="#7fe0b0", fruit="mint"),
}


class Ids:
    """Unique gradient ids within one file."""

    def __init__(self):
        self.k = 0
        self.defs = []

    def new(self, prefix):
        self.k += 1
        return f"{prefix}{self.k}"

    def radial(self, stops, **kw):
        gid = self.new("r")
        self.defs.append(radial(gid, stops, **kw))
        return gid

    def linear(self, stops, **kw):
        gid = self.new("l")
        self.defs.append(linear(gid, stops, **kw))
        return gid


def front_curve(cx, top, rx, ry, drop, steps=48, drips=()):
    """Points along the front half of a tier's top ellipse, moved down by `drop`
    plus the drips (x offset as a fraction of rx, length, width fraction)."""
    out = []
    for i in range(steps + 1):
        u = -1 + 2 * i / steps
        x = cx + rx * u
        y = top + ry * math.sqrt(max(0.0, 1 - u * u)) + drop
        for du, length, width in drips:
            d = (u - du) / width
            y += length * math.exp(-d * d * 2.2)
        out.append((x, y))
    return out


def tier(ids, cx, base, w, h, sponge, icing=None, jam=None, drips=(), seed=0):
    """One round tier on its base line: sponge body, optional jam line, and an
    optional icing cap with drips down the front."""
    rx = w / 2
    ry = w * 0.15
    top = base - h
    light, dark = sponge
    body_g = ids.linear([(0, mix(light, "#ffffff", 0.25)), (0.35, light), (1, dark)], x1=0, y1=0, x2=1, y2=0)
    outline = mix(dark, "#2a1030", 0.55)
    body = (f'<path d="M{n(cx - rx)} {n(top)}V{n(base)}A{n(rx)} {n(ry)} 0 0 0 {n(cx + rx)} {n(base)}V{n(top)}Z" '
            f'fill="url(#{body_g})" stroke="{outline}" stroke-width="3" stroke-linejoin="round"/>')
    if jam:
        # a filling line half way down, following the front curve
        mid = top + h * 0.55
        line = front_curve(cx, mid, rx, ry, 0, steps=32)
        body += (f'<polyline points="{pts(line)}" fill="none" stroke="{jam}" stroke-width="{n(max(5, h * 0.12))}" '
                 f'stroke-linecap="round"/>')
        body += (f'<polyline points="{pts(line)}" fill="none" stroke="#ffffff" stroke-opacity=".35" '
                 f'stroke-width="2" transform="translate(0 -2)"/>')
    top_fill = ids.radial([(0, mix(light, "#ffffff", 0.4)), (1, light)], cx=0.4, cy=0.4, r=0.7)
    body += (f'<ellipse cx="{n(cx)}" cy="{n(top)}" rx="{n(rx)}" ry="{n(ry)}" fill="url(#{top_fill})" '
             f'stroke="{outline}" stroke-width="3"/>')
    if icing:
        il, ib, idark = icing
        cap_g = ids.linear([(0, il), (0.45, ib), (1, idark)], x1=0, y1=0, x2=1, y2=0.25)
        curve = front_curve(cx, top, rx + 2, ry, h * 0.16, drips=drips)
        back = f"M{n(cx - rx - 2)} {n(top)}A{n(rx + 2)} {n(ry + 1)} 0 0 1 {n(cx + rx + 2)} {n(top)}"
        front = "".join(f"L{n(x)} {n(y)}" for x, y in reversed(curve))
        body += (f'<path d="{back}{front}Z" fill="url(#{cap_g})" stroke="{mix(idark, "#2a1030", 0.4)}" '
                 f'stroke-width="3" stroke-linejoin="round"/>')
        body += (f'<ellipse cx="{n(cx - rx * 0.25)}" cy="{n(top - ry * 0.25)}" rx="{n(rx * 0.45)}" ry="{n(ry * 0.35)}" '
                 f'fill="#ffffff" fill-opacity=".45"/>')
    return body, top, rx, ry


def plate(ids, cx, y, w):
    g = ids.linear([(0, "#ffffff"), (1, "#c9c3e6")])
    return (f'<ellipse cx="{n(cx)}" cy="{n(y + 7)}" rx="{n(w / 2 + 6)}" ry="{n(w * 0.12)}" fill="#2a1040" fill-opacity=".25"/>'
            f'<ellipse cx="{n(cx)}" cy="{n(y)}" rx="{n(w / 2)}" ry="{n(w * 0.12)}" fill="url(#{g})" '
            f'stroke="#8a80b8" stroke-width="3"/>'
            f'<ellipse cx="{n(cx)}" cy="{n(y - 3)}" rx="{n(w / 2 - 14)}" ry="{n(w * 0.12 - 6)}" fill="none" '
            f'stroke="#ffffff" stroke-opacity=".8" stroke-width="2"/>')


def cream_dots(cx, base, rx, ry, colour, count):
    """Piped cream blobs along the front of a tier's base."""
    out = []
    for i in range(count):
        u = -0.92 + 1.84 * i / (count - 1)
        x = cx + rx * u
        y = base + ry * math.sqrt(max(0.0, 1 - u * u)) - 3
        r = 7.5 - 2.5 * abs(u)
        out.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="{colour}" stroke="#5a3a50" '
                   f'stroke-opacity=".35" stroke-width="2"/>'
                   f'<circle cx="{n(x - r * 0.3)}" cy="{n(y - r * 0.35)}" r="{n(r * 0.35)}" fill="#ffffff" fill-opacity=".8"/>')
    return "".join(out)


def strawberry(x, y, s=1.0):
    body = (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})">'
            '<path d="M0 16C-10 10-14 0-12-6C-10-12 10-12 12-6C14 0 10 10 0 16Z" fill="#e8283e" stroke="#7a0a1e" stroke-width="2.5"/>'
            '<g fill="#ffe28a">' + "".join(f'<ellipse cx="{n(a)}" cy="{n(b)}" rx="1" ry="1.6"/>'
                                           for a, b in ((-6, -4), (0, -2), (6, -4), (-4, 3), (4, 3), (0, 9))) + '</g>'
            '<path d="M-9-8L-4-11L0-15L4-11L9-8L3-8L0-5L-3-8Z" fill="#3ea33a" stroke="#1e5c1a" stroke-width="1.8" '
            'stroke-linejoin="round"/>'
            '<ellipse cx="-5" cy="-2" rx="2.5" ry="4" fill="#ffffff" fill-opacity=".45"/></g>')
    return body


def raspberry(x, y, s=1.0):
    beads = "".join(f'<circle cx="{n(a)}" cy="{n(b)}" r="4.2"/>'
                    for a, b in ((-6, -4), (0, -6), (6, -4), (-7, 3), (0, 1), (7, 3), (-3, 9), (4, 9)))
    return (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})">'
            f'<g fill="#a40e3a" stroke="#a40e3a" stroke-width="3">{beads}</g><g fill="#e83a6a">{beads}</g>'
            '<g fill="#ffffff" fill-opacity=".55">'
            + "".join(f'<circle cx="{n(a - 1.3)}" cy="{n(b - 1.3)}" r="1.3"/>'
                      for a, b in ((-6, -4), (0, -6), (6, -4), (-7, 3), (0, 1), (7, 3))) + '</g>'
            '<path d="M-4-10L0-13L4-10" fill="none" stroke="#3ea33a" stroke-width="2.5" stroke-linecap="round"/></g>')


def lemon(x, y, s=1.0):
    seg = "".join(f'<path d="M0 0L{n(10 * math.cos(math.radians(a)))} {n(10 * math.sin(math.radians(a)))}"/>'
                  for a in range(0, 360, 45))
    return (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)}) rotate(-20)">'
            '<ellipse cx="0" cy="0" rx="14" ry="12" fill="#f2c21a" stroke="#9c7a06" stroke-width="2.5"/>'
            '<ellipse cx="0" cy="0" rx="11" ry="9.5" fill="#fff27a"/>'
            f'<g stroke="#fffbe0" stroke-width="1.8" transform="scale(1 .9)">{seg}</g>'
            '<circle r="2" fill="#fffbe0"/></g>')


def blueberry(x, y, s=1.0):
    return (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})">'
            '<circle r="9" fill="#3b3f9e" stroke="#1c1f5a" stroke-width="2.5"/>'
            '<circle cx="-3" cy="-3" r="3" fill="#a8b0ff" fill-opacity=".6"/>'
            '<path d="M-3-6L0-8L3-6L0-4Z" fill="#1c1f5a"/></g>')


def mint(x, y, s=1.0):
    # a mint leaf next to a chocolate chip
    return (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})">'
            '<path d="M-14 4Q-12-12 4-12Q2 4-14 4Z" fill="#42c47a" stroke="#1e6a40" stroke-width="2.2" stroke-linejoin="round"/>'
            '<path d="M-12 2Q-6-6 2-10" fill="none" stroke="#a8f0c8" stroke-width="1.6"/>'
            '<path d="M2 12Q2 2 8 0Q14 2 14 12Z" fill="#4a2a18" stroke="#24140a" stroke-width="2"/>'
            '<ellipse cx="6" cy="6" rx="1.6" ry="2.4" fill="#ffffff" fill-opacity=".4"/></g>')


FRUIT = {"strawberry": strawberry, "raspberry": raspberry, "lemon": lemon, "blueberry": blueberry, "mint": mint}


def fruit_on_top(kind, cx, top, rx, ry, count, s=1.0):
    draw = FRUIT[kind]
    out = []
    for i in range(count):
        u = -0.7 + 1.4 * i / max(1, count - 1)
        x = cx + rx * u
        y = top + ry * 0.35 * math.sqrt(max(0.0, 1 - u * u)) - 6
        out.append(draw(x, y, s))
    return "".join(out)


def candle(x, base, h, colour):
    return (f'<rect x="{n(x - 4.5)}" y="{n(base - h)}" width="9" height="{n(h)}" rx="2" fill="#ffffff" stroke="#5a3a50" stroke-width="2"/>'
            f'<g clip-path="none" stroke="{colour}" stroke-width="3">'
            + "".join(f'<line x1="{n(x - 4)}" y1="{n(base - h + k + 3)}" x2="{n(x + 4)}" y2="{n(base - h + k - 1)}"/>'
                      for k in range(4, int(h) - 2, 8)) + '</g>'
            f'<line x1="{n(x)}" y1="{n(base - h)}" x2="{n(x)}" y2="{n(base - h - 5)}" stroke="#3a2a20" stroke-width="2"/>'
            f'<circle cx="{n(x)}" cy="{n(base - h - 13)}" r="11" fill="url(#glow)"/>'
            f'<path d="M{n(x)} {n(base - h - 24)}C{n(x + 7)} {n(base - h - 14)} {n(x + 5)} {n(base - h - 5)} {n(x)} {n(base - h - 5)}'
            f'C{n(x - 5)} {n(base - h - 5)} {n(x - 7)} {n(base - h - 14)} {n(x)} {n(base - h - 24)}Z" fill="#ff9a1c" stroke="#c4500a" stroke-width="1.5"/>'
            f'<path d="M{n(x)} {n(base - h - 17)}C{n(x + 3)} {n(base - h - 12)} {n(x + 2)} {n(base - h - 8)} {n(x)} {n(base - h - 8)}'
            f'C{n(x - 2)} {n(base - h - 8)} {n(x - 3)} {n(base - h - 12)} {n(x)} {n(base - h - 17)}Z" fill="#fff27a"/>')


def cherry(x, y):
    return (f'<path d="M{n(x)} {n(y - 8)}Q{n(x + 4)} {n(y - 26)} {n(x + 14)} {n(y - 32)}" fill="none" stroke="#3b5e14" '
            f'stroke-width="3.5" stroke-linecap="round"/>'
            f'<circle cx="{n(x)}" cy="{n(y)}" r="12" fill="url(#cherry)" stroke="#6e0818" stroke-width="2.5"/>'
            f'<ellipse cx="{n(x - 4)}" cy="{n(y - 4)}" rx="4" ry="2.6" transform="rotate(-30 {n(x - 4)} {n(y - 4)})" '
            f'fill="#ffffff" fill-opacity=".75"/>')


def sparkle(x, y, r, opacity=1.0):
    return f'<polygon points="{pts(star_points(x, y, r, r * 0.28, count=4))}" fill="#ffffff" fill-opacity="{n(opacity)}"/>'


def drips_for(count, seed):
    """Drip positions across the front: evenly spread with a little jitter, lengths varying."""
    out = []
    for i in range(count):
        u = -0.8 + 1.6 * i / max(1, count - 1)
        jitter = math.sin(seed * 12.9898 + i * 78.233) * 0.06
        length = 6 + 7 * (0.5 + 0.5 * math.sin(seed * 3.1 + i * 2.3))
        out.append((u + jitter, length, 0.09))
    return out


def cake(number, stage):
    c = CAKES[number]
    ids = Ids()
    ids.defs.append(radial("glow", [(0, "#fff6b0", 0.9), (1, "#ffb020", 0)], cx=0.5, cy=0.5, r=0.5))
    ids.defs.append(radial("cherry", [(0, "#ff8a96"), (0.5, "#e8203c"), (1, "#9c0a22")], cx=0.38, cy=0.35, r=0.7))
    parts = []
    if stage == 1:
        w, h, base = 132, 58, 200
        parts.append(plate(ids, CX, base + 10, w + 40))
        body, top, rx, ry = tier(ids, CX, base, w, h, c["sponge"], jam=c["jam"])
        parts.append(body)
    elif stage == 2:
        w, h, base = 156, 66, 204
        parts.append(plate(ids, CX, base + 10, w + 40))
        body, top, rx, ry = tier(ids, CX, base, w, h, c["sponge"], c["icing"], c["jam"], drips_for(6, number))
        parts.append(body)
        parts.append(cream_dots(CX, base, rx, ry, c["cream"], 9))
        parts.append(cream_dots(CX, top + ry * 0.2 - 6, rx * 0.7, ry * 0.5, c["cream"], 5))
    else:
        big = stage == 4
        w1, h1, base1 = (190, 66, 212) if big else (176, 62, 208)
        parts.append(plate(ids, CX, base1 + 10, w1 + 36))
        body, top1, rx1, ry1 = tier(ids, CX, base1, w1, h1, c["sponge"], c["icing"], c["jam"], drips_for(7, number))
        parts.append(body)
        parts.append(cream_dots(CX, base1, rx1, ry1, c["cream"], 11))
        w2, h2 = (126, 54) if big else (116, 50)
        base2 = top1 + ry1 * 0.35
        body, top2, rx2, ry2 = tier(ids, CX, base2, w2, h2, c["sponge"], c["icing"], c["jam"],
                                    drips_for(5, number + 7))
        parts.append(body)
        parts.append(cream_dots(CX, base2, rx2, ry2, c["cream"], 8))
        # fruit round the lower tier's shoulder and on the top
        fruit = FRUIT[c["fruit"]]
        for u in (-0.82, 0.82):
            parts.append(fruit(CX + rx1 * u, top1 + ry1 * 0.45, 1.0))
        if big:
            colours = ["#ff5a8a", "#5ab0ff", "#ffc21c"]
            for k, dx in enumerate((-34, 0, 34)):
                parts.append(candle(CX + dx, top2 + ry2 * 0.1 - (4 if dx == 0 else 0), 34, colours[k]))
            parts.append(fruit_on_top(c["fruit"], CX, top2 + ry2 * 0.6, rx2 * 0.95, ry2, 4, 0.9))
            for x, y, r in ((40, 70, 9), (214, 56, 11), (28, 150, 7), (230, 132, 8), (200, 22, 6)):
                parts.append(sparkle(x, y, r, 0.95))
        else:
            parts.append(fruit_on_top(c["fruit"], CX, top2 + ry2 * 0.4, rx2 * 0.9, ry2, 3, 1.1))
    if stage == 4:
        # the cherry sits in front of the candles on the top tier
        parts.append(cherry(CX, top2 + ry2 * 0.85))
    return doc(S, S, "".join(parts), "".join(ids.defs))


# ---------------------------------------------------------------- bar pieces

def panel():
    s = 128
    defs = (linear("p", [(0, "#9a4fc4"), (0.55, "#6e2fa0"), (1, "#4a1a74")])
            + linear("rim", [(0, "#ffd9f4"), (1, "#d58cff")]))
    body = (f'<rect x="4" y="6" width="120" height="120" rx="40" fill="#1c0830" fill-opacity=".35"/>'
            f'<rect x="3" y="2" width="122" height="120" rx="40" fill="url(#p)" stroke="#2c0c48" stroke-width="4"/>'
            f'<rect x="10" y="9" width="108" height="106" rx="34" fill="none" stroke="url(#rim)" stroke-opacity=".75" stroke-width="4"/>'
            f'<rect x="16" y="14" width="96" height="30" rx="15" fill="#ffffff" fill-opacity=".12"/>')
    return doc(s, s, body, defs)


def target_panel():
    s = 128
    defs = (linear("p", [(0, "#fff6ff"), (1, "#e2ccf6")])
            + linear("rim", [(0, "#ff9ad0"), (1, "#b46ee0")]))
    body = (f'<rect x="4" y="7" width="120" height="118" rx="38" fill="#1c0830" fill-opacity=".3"/>'
            f'<rect x="4" y="3" width="120" height="118" rx="38" fill="url(#p)" stroke="#6a2e94" stroke-width="4"/>'
            f'<rect x="11" y="10" width="106" height="104" rx="32" fill="none" stroke="url(#rim)" stroke-opacity=".6" stroke-width="3"/>')
    return doc(s, s, body, defs)


def moves_badge():
    s = 200
    defs = (radial("b", [(0, "#8ad8ff"), (0.55, "#3a78e8"), (1, "#1c2f8a")], cx=0.4, cy=0.32, r=0.75)
            + linear("rim", [(0, "#f0faff"), (1, "#9ad0ff")]))
    body = (f'<circle cx="100" cy="104" r="94" fill="#1c0830" fill-opacity=".35"/>'
            f'<circle cx="100" cy="100" r="94" fill="url(#b)" stroke="#10184a" stroke-width="5"/>'
            f'<circle cx="100" cy="100" r="84" fill="none" stroke="url(#rim)" stroke-opacity=".8" stroke-width="5"/>'
            f'<ellipse cx="82" cy="50" rx="46" ry="20" transform="rotate(-18 82 50)" fill="#ffffff" fill-opacity=".25"/>')
    return doc(s, s, body, defs)


def bar_frame():
    w, h = 96, 48
    defs = linear("g", [(0, "#2a0c44"), (1, "#4a1f6e")])
    body = (f'<rect x="2" y="2" width="92" height="44" rx="22" fill="url(#g)" stroke="#ffd9f4" stroke-opacity=".8" stroke-width="3"/>'
            f'<rect x="8" y="8" width="80" height="12" rx="6" fill="#000000" fill-opacity=".2"/>')
    return doc(w, h, body, defs)


def bar_fill():
    w, h = 548, 32
    defs = (linear("f", [(0, "#ff6ab8"), (0.5, "#ffa23c"), (1, "#ffe14a")], x1=0, y1=0, x2=1, y2=0)
            + linear("sh", [(0, "#ffffff", 0.65), (1, "#ffffff", 0)]))
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" rx="16" fill="url(#f)"/>'
            f'<rect x="8" y="3" width="{w - 16}" height="11" rx="5.5" fill="url(#sh)"/>'
            f'<rect x="0" y="0" width="{w}" height="{h}" rx="16" fill="none" stroke="#9c3a10" stroke-opacity=".35" stroke-width="2"/>')
    return doc(w, h, body, defs)


def star(gold):
    s = 96
    p = pts(star_points(48, 52, 42, 19))
    inner = pts(star_points(48, 52, 30, 13.5))
    if gold:
        defs = radial("s", [(0, "#fffbd0"), (0.45, "#ffd21c"), (1, "#e08a00")], cx=0.42, cy=0.35, r=0.7)
        edge, shine = "#8a4a00", 0.7
    else:
        defs = radial("s", [(0, "#e8e2f4"), (0.5, "#a69cc2"), (1, "#6e6490")], cx=0.42, cy=0.35, r=0.7)
        edge, shine = "#3a3058", 0.45
    body = (f'<polygon points="{p}" fill="#1c0830" fill-opacity=".3" transform="translate(0 4)" stroke="#1c0830" '
            f'stroke-opacity=".3" stroke-width="6" stroke-linejoin="round"/>'
            f'<polygon points="{p}" fill="url(#s)" stroke="{edge}" stroke-width="5" stroke-linejoin="round"/>'
            f'<polygon points="{inner}" fill="none" stroke="#ffffff" stroke-opacity=".35" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<ellipse cx="38" cy="36" rx="10" ry="6" transform="rotate(-30 38 36)" fill="#ffffff" fill-opacity="{n(shine)}"/>')
    return doc(s, s, body, defs)


def tick():
    s = 96
    defs = radial("t", [(0, "#b8ff9a"), (0.55, "#3fc24c"), (1, "#1e8a38")], cx=0.4, cy=0.35, r=0.75)
    mark = "M26 50L42 66L72 30"
    body = (f'<circle cx="48" cy="51" r="42" fill="#1c0830" fill-opacity=".3"/>'
            f'<circle cx="48" cy="48" r="42" fill="url(#t)" stroke="#125c26" stroke-width="4"/>'
            f'<path d="{mark}" fill="none" stroke="#125c26" stroke-width="17" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{mark}" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')
    return doc(s, s, body, defs)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "art"))
    out = os.path.normpath(ap.parse_args().out)
    for number in CAKES:
        for stage in (1, 2, 3, 4):
            write(out, f"Cakes/cake_{number}_{stage}", cake(number, stage))
    write(out, "TopBar/panel", panel())
    write(out, "TopBar/target_panel", target_panel())
    write(out, "TopBar/moves_badge", moves_badge())
    write(out, "TopBar/bar_frame", bar_frame())
    write(out, "TopBar/bar_fill", bar_fill())
    write(out, "TopBar/star_grey", star(False))
    write(out, "TopBar/star_gold", star(True))
    write(out, "TopBar/tick", tick())
    print(f"wrote {len(written)} SVG files under {out}")


if __name__ == "__main__":
    main()
