#!/usr/bin/env python3
"""Art of the economy's screens (Sprites/UI/Economy/...): the lucky wheel and its
pointer, coins and coin packs, the lives heart, the daily reward cards, the
prize pictures of the wheel and the booster stock popup.

Developer tool: the build never runs it; the SVGs are committed.

    python3 tools/art/economy.py

Drawn at 1 px per canvas unit of the 1080 x 1920 reference canvas.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import doc, linear, n, pts, radial, rounded_polygon, star_points, write_if_changed  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "UI", "Economy")

SECTOR_COLOURS = ["#ff5fa2", "#ffd23f", "#5ec8ff", "#8be06a", "#ff8a3d", "#b58cff", "#ff6b6b", "#4fe0c0"]


def wheel():
    """Eight sectors with the first centred at the top, candy rim with bulbs, hub."""
    s = 720
    c = s / 2
    r = 318
    defs = (radial("hub", [(0, "#fff6c8"), (0.6, "#ffc93c"), (1, "#d9861a")], 0.4, 0.35, 0.7)
            + linear("rim", [(0, "#ff9ccd"), (1, "#c2185b")])
            + radial("shade", [(0, "#ffffff", 0.0), (0.75, "#ffffff", 0.0), (1, "#4a1640", 0.28)], 0.5, 0.5, 0.5))
    body = [f'<circle cx="{c}" cy="{c + 10}" r="{r + 22}" fill="#4a1640" fill-opacity=".3"/>',
            f'<circle cx="{c}" cy="{c}" r="{r + 22}" fill="url(#rim)" stroke="#7a0f38" stroke-width="5"/>']
    for k in range(8):
        # Sector k is centred k x 45 degrees clockwise from the top.
        a0 = math.radians(-90 + k * 45 - 22.5)
        a1 = math.radians(-90 + k * 45 + 22.5)
        x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
        body.append(f'<path d="M{c} {c}L{n(x0)} {n(y0)}A{r} {r} 0 0 1 {n(x1)} {n(y1)}Z" '
                    f'fill="{SECTOR_COLOURS[k]}" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>')
    body.append(f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#shade)"/>')
    for k in range(16):
        a = math.radians(k * 22.5 - 90 + 11.25)
        x, y = c + (r + 11) * math.cos(a), c + (r + 11) * math.sin(a)
        colour = "#fff6a8" if k % 2 == 0 else "#ffffff"
        body.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="8" fill="{colour}" stroke="#c2185b" stroke-width="2"/>')
    body.append(f'<circle cx="{c}" cy="{c}" r="58" fill="url(#hub)" stroke="#a35a00" stroke-width="5"/>')
    body.append(f'<path d="{pts_star(c, c, 34, 15)}" fill="#fff6c8" stroke="#d9861a" stroke-width="3"/>')
    return doc(s, s, "".join(body), defs)


def pts_star(cx, cy, outer, inner):
    p = star_points(cx, cy, outer, inner)
    return "M" + "L".join(f"{n(x)} {n(y)}" for x, y in p) + "Z"


def pointer():
    """The pin above the wheel, pointing down."""
    w, h = 120, 160
    defs = linear("pin", [(0, "#ff7aa8"), (1, "#c81e5a")])
    shape = rounded_polygon([(60, 152), (12, 56), (108, 56)], 10)
    body = (f'<path d="{shape}" transform="translate(0 6)" fill="#4a1640" fill-opacity=".3"/>'
            f'<circle cx="60" cy="56" r="48" fill="url(#pin)" stroke="#7a0f38" stroke-width="5"/>'
            f'<path d="{shape}" fill="url(#pin)" stroke="#7a0f38" stroke-width="5" stroke-linejoin="round"/>'
            '<circle cx="60" cy="56" r="20" fill="#fff2f8" stroke="#7a0f38" stroke-width="4"/>'
            '<ellipse cx="44" cy="34" rx="14" ry="8" fill="#ffffff" fill-opacity=".55"/>')
    return doc(w, h, body, defs)


def coin_shape(cx, cy, r, gid="coin"):
    return (f'<circle cx="{n(cx)}" cy="{n(cy + r * 0.1)}" r="{n(r)}" fill="#8a5200"/>'
            f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{gid})" stroke="#a35a00" stroke-width="{n(r * 0.08)}"/>'
            f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r * 0.72)}" fill="none" stroke="#fff1a8" stroke-width="{n(r * 0.08)}"/>'
            f'<path d="{pts_star(cx, cy, r * 0.45, r * 0.2)}" fill="#fff6c8" stroke="#d9861a" stroke-width="{n(r * 0.05)}"/>')


COIN_DEFS = radial("coin", [(0, "#fff3a0"), (0.55, "#ffc21f"), (1, "#e08a00")], 0.35, 0.3, 0.8)


def coin():
    return doc(128, 128, coin_shape(64, 60, 54), COIN_DEFS)


def pack(k):
    """A pile of coins that grows with the pack: 1 to 5."""
    w, h = 240, 200
    body = []
    if k >= 4:
        body.append('<path d="M30 170Q120 120 210 170L214 186Q120 150 26 186Z" fill="#b87a2a" stroke="#7a4a10" stroke-width="4"/>')
    piles = {1: [(120, 120, 56)],
             2: [(90, 130, 46), (150, 112, 50)],
             3: [(70, 140, 40), (170, 140, 40), (120, 104, 50)],
             4: [(60, 146, 38), (180, 146, 38), (95, 110, 42), (150, 104, 44), (122, 70, 40)],
             5: [(50, 150, 36), (190, 150, 36), (85, 118, 40), (155, 118, 40), (120, 84, 42), (80, 70, 30),
                 (165, 66, 32), (122, 40, 32)]}[k]
    for x, y, r in piles:
        body.append(coin_shape(x, y, r))
    if k == 5:
        body.append(f'<path d="{pts_star(200, 40, 22, 9)}" fill="#ffffff"/>')
        body.append(f'<path d="{pts_star(36, 60, 16, 6)}" fill="#ffffff"/>')
    return doc(w, h, "".join(body), COIN_DEFS)


def heart():
    w, h = 180, 160
    defs = radial("heart", [(0, "#ff9ab8"), (0.6, "#ff3d6e"), (1, "#c2113f")], 0.35, 0.3, 0.8)
    path = "M90 150C30 108 8 78 8 48C8 22 28 6 52 6C70 6 84 16 90 30C96 16 110 6 128 6C152 6 172 22 172 48C172 78 150 108 90 150Z"
    body = (f'<path d="{path}" transform="translate(0 6)" fill="#4a1640" fill-opacity=".3"/>'
            f'<path d="{path}" fill="url(#heart)" stroke="#8a0a2e" stroke-width="6" stroke-linejoin="round"/>'
            '<ellipse cx="50" cy="40" rx="22" ry="13" transform="rotate(-30 50 40)" fill="#ffffff" fill-opacity=".6"/>')
    return doc(w, h, body, defs)


def card(kind):
    """A day's card: available (bright, glowing), locked (muted) or claimed (green)."""
    w, h = 240, 300
    top, bottom, edge = {"available": ("#fff2a8", "#ffb627", "#c27400"),
                         "locked": ("#f3e6ff", "#c8b3e6", "#7a5aa6"),
                         "claimed": ("#d9ffc8", "#79d65a", "#2f8a1d")}[kind]
    defs = linear("face", [(0, top), (1, bottom)]) + linear("gloss", [(0, "#ffffff", 0.7), (1, "#ffffff", 0)])
    body = (f'<rect x="10" y="18" width="220" height="274" rx="34" fill="#4a1640" fill-opacity=".28"/>'
            f'<rect x="10" y="8" width="220" height="274" rx="34" fill="url(#face)" stroke="{edge}" stroke-width="6"/>'
            '<rect x="30" y="18" width="180" height="40" rx="20" fill="url(#gloss)"/>')
    if kind == "available":
        body = (f'<rect x="2" y="0" width="236" height="290" rx="40" fill="#fff6a8" fill-opacity=".6"/>') + body
    return doc(w, h, body, defs)


def tick():
    defs = radial("ball", [(0, "#b8ff9a"), (1, "#2f9a1d")], 0.35, 0.3, 0.8)
    body = ('<circle cx="48" cy="52" r="42" fill="#1d5a10" fill-opacity=".35"/>'
            '<circle cx="48" cy="48" r="42" fill="url(#ball)" stroke="#1d6e10" stroke-width="5"/>'
            '<path d="M26 50L42 66L72 32" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>')
    return doc(96, 96, body, defs)


def badge_base(inner, colour, edge):
    defs = radial("disc", [(0, "#ffffff"), (0.5, colour), (1, edge)], 0.35, 0.3, 0.85)
    body = ('<circle cx="64" cy="68" r="56" fill="#4a1640" fill-opacity=".3"/>'
            f'<circle cx="64" cy="64" r="56" fill="url(#disc)" stroke="{edge}" stroke-width="5"/>' + inner)
    return doc(128, 128, body, defs)


def prize(kind):
    """Prize pictures: each booster as a symbol on a disc of its own colour."""
    if kind == "single_breaker":  # a candy hammer
        inner = ('<rect x="58" y="52" width="12" height="56" rx="6" fill="#8a4a1a" stroke="#4a2408" stroke-width="3" transform="rotate(35 64 64)"/>'
                 '<rect x="34" y="28" width="60" height="32" rx="12" fill="#ff5fa2" stroke="#8a0a4e" stroke-width="4" transform="rotate(35 64 64)"/>'
                 '<rect x="40" y="32" width="48" height="8" rx="4" fill="#ffffff" fill-opacity=".6" transform="rotate(35 64 64)"/>')
        return badge_base(inner, "#ffd0e6", "#c2185b")
    if kind in ("row_breaker", "column_breaker"):
        rot = 0 if kind == "row_breaker" else 90
        inner = (f'<g transform="rotate({rot} 64 64)">'
                 '<rect x="22" y="52" width="84" height="24" rx="12" fill="#ffffff" stroke="#1d3f8a" stroke-width="4"/>'
                 '<path d="M10 64L30 46L30 82Z" fill="#ffffff" stroke="#1d3f8a" stroke-width="4" stroke-linejoin="round"/>'
                 '<path d="M118 64L98 46L98 82Z" fill="#ffffff" stroke="#1d3f8a" stroke-width="4" stroke-linejoin="round"/>'
                 '<rect x="34" y="58" width="60" height="12" rx="6" fill="#5ec8ff"/></g>')
        return badge_base(inner, "#9ad8ff", "#1d5aa6")
    if kind == "rainbow_breaker":
        bands = ["#ff4d4d", "#ffa43d", "#ffe14d", "#6ad35a", "#4db8ff", "#a06aff"]
        inner = "".join(f'<path d="M{24 + 5 * i} 84A{40 - 5 * i} {40 - 5 * i} 0 0 1 {104 - 5 * i} 84" fill="none" '
                        f'stroke="{c}" stroke-width="6"/>' for i, c in enumerate(bands))
        inner += '<circle cx="64" cy="84" r="10" fill="#6a3a1a"/>'
        return badge_base(inner, "#fff0ff", "#a04ac2")
    if kind == "oven_breaker":
        inner = ('<rect x="30" y="34" width="68" height="62" rx="10" fill="#e8e8f0" stroke="#4a4a60" stroke-width="4"/>'
                 '<rect x="38" y="52" width="52" height="36" rx="6" fill="#ff8a3d" stroke="#8a3a00" stroke-width="3"/>'
                 '<path d="M50 82Q56 66 64 74Q70 60 78 82Z" fill="#ffe14d"/>'
                 '<circle cx="44" cy="43" r="4" fill="#4a4a60"/><circle cx="58" cy="43" r="4" fill="#4a4a60"/>')
        return badge_base(inner, "#ffd9b8", "#c25a10")
    if kind == "five_moves":
        inner = ('<text x="64" y="82" font-family="DejaVu Sans" font-weight="bold" font-size="48" text-anchor="middle" '
                 'fill="#ffffff" stroke="#1d6e27" stroke-width="4" paint-order="stroke">+5</text>')
        return badge_base(inner, "#b8ff9a", "#2f8a1d")
    if kind == "rainbow_begin":
        inner = (f'<path d="{pts_star(64, 64, 40, 17)}" fill="#ffe14d" stroke="#c27400" stroke-width="4"/>'
                 '<circle cx="64" cy="66" r="12" fill="#ff5fa2" stroke="#ffffff" stroke-width="3"/>')
        return badge_base(inner, "#f0d9ff", "#7a3ac2")
    if kind == "bomb_begin":
        inner = ('<circle cx="60" cy="72" r="30" fill="#3a2a5a" stroke="#1a0a2e" stroke-width="4"/>'
                 '<ellipse cx="50" cy="62" rx="9" ry="6" fill="#ffffff" fill-opacity=".5"/>'
                 '<path d="M78 48Q88 32 100 36" fill="none" stroke="#8a4a1a" stroke-width="5"/>'
                 f'<path d="{pts_star(102, 34, 12, 5)}" fill="#ffe14d"/>')
        return badge_base(inner, "#ffc4c4", "#a61d1d")
    raise ValueError(kind)


def close():
    defs = radial("ball", [(0, "#ff9ab8"), (1, "#c2113f")], 0.35, 0.3, 0.8)
    body = ('<circle cx="48" cy="52" r="42" fill="#4a1640" fill-opacity=".35"/>'
            '<circle cx="48" cy="48" r="42" fill="url(#ball)" stroke="#7a0f38" stroke-width="5"/>'
            '<path d="M32 32L64 64M64 32L32 64" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>')
    return doc(96, 96, body, defs)


def video():
    body = ('<rect x="8" y="20" width="80" height="56" rx="12" fill="#ffffff" stroke="#1d3f8a" stroke-width="4"/>'
            '<path d="M40 34L64 48L40 62Z" fill="#ff5fa2"/>')
    return doc(96, 96, body)


def write(name, text):
    write_if_changed(os.path.join(OUT, name + ".svg"), text)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("wheel", wheel())
    write("pointer", pointer())
    write("coin", coin())
    for k in range(1, 6):
        write(f"pack_{k}", pack(k))
    write("heart", heart())
    for kind in ("available", "locked", "claimed"):
        write(f"card_{kind}", card(kind))
    write("tick", tick())
    for kind in ("single_breaker", "row_breaker", "column_breaker", "rainbow_breaker", "oven_breaker",
                 "five_moves", "rainbow_begin", "bomb_begin"):
        write(f"prize_{kind}", prize(kind))
    write("close", close())
    write("video", video())
    print("wrote the economy art under", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
