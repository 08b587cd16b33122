#!/usr/bin/env python3
"""Writes every board sprite as an SVG source under assets/art/.

Developer tool: run it after changing a template, look at the result with
preview.py, and commit the SVGs. The build only needs rsvg-convert.

    python3 tools/art/make_svgs.py [--out assets/art]
"""

import argparse
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

from svgkit import (CELL, COLOURS, GEM_POINTS, HIGHLIGHT, NEUTRAL, PALETTE, SHAPES,
                    doc, linear, mix, n, pts, radial, shape_at,
                    star_points, write_if_changed)
import borders
import collectibles
import effects
import playui
import popups

written = []


def write(out, rel, text):
    written.append(rel)
    write_if_changed(os.path.join(out, rel + ".svg"), text)


# ---------------------------------------------------------------- cookies

# Vertical centre of each silhouette's mass, so marks sit in the middle of the shape.
MARK_CY = {"blue": 78, "green": 64, "orange": 70, "purple": 58, "red": 60, "yellow": 78}


def stripes(vertical, edge, cy=64):
    """Three candy stripes across the whole box (clipped by the caller)."""
    out = []
    for c in (-26, 0, 26):
        if vertical:
            out.append(f'<rect x="{64 + c - 6}" y="-4" width="12" height="136" rx="3"/>')
        else:
            out.append(f'<rect x="-4" y="{cy + c - 6}" width="136" height="12" ry="3"/>')
    bars = "".join(out)
    return (f'<g fill="none" stroke="{edge}" stroke-width="5" stroke-opacity=".8">{bars}</g>'
            f'<g fill="#fff" fill-opacity=".95">{bars}</g>')


def cross_marks(edge, cy=64):
    bars = ('<rect x="56" y="-20" width="16" height="168" rx="4"/>'
            '<rect x="-20" y="56" width="168" height="16" ry="4"/>')
    return (f'<g transform="translate(0 {cy - 64}) rotate(45 64 64)">'
            f'<g fill="none" stroke="{edge}" stroke-width="5" stroke-opacity=".8">{bars}</g>'
            f'<g fill="#fff" fill-opacity=".95">{bars}</g></g>')


def glossy(colour, d, marking="", palette=None, hl=None, pid=""):
    """A glossy candy body: soft drop shadow, shaded fill, optional marking,
    highlight and a darker outline. `pid` keeps ids unique within one file."""
    light, base, dark, outline = palette or PALETTE[colour]
    hx, hy, rx, ry, rot = hl or HIGHLIGHT[colour]
    defs = (radial(f"f{pid}", [(0, light), (0.52, base), (1, dark)])
            + linear(f"h{pid}", [(0, "#ffffff", 0.95), (1, "#ffffff", 0.05)])
            + f'<clipPath id="c{pid}"><path d="{d}"/></clipPath>')
    body = (f'<path d="{d}" transform="translate(0 5)" fill="#2a1040" fill-opacity=".22"/>'
            f'<path d="{d}" fill="url(#f{pid})"/>'
            f'<g clip-path="url(#c{pid})">'
            f'<path d="{d}" fill="none" stroke="{dark}" stroke-opacity=".45" stroke-width="10" transform="translate(0 -3)"/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity=".35" stroke-width="6" transform="translate(0 2)"/>'
            f'{marking}'
            f'<ellipse cx="{hx}" cy="{hy}" rx="{rx}" ry="{ry}" transform="rotate({rot} {hx} {hy})" fill="url(#h{pid})"/>'
            f'</g>'
            f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="4" stroke-linejoin="round"/>')
    return defs, body


def gem_facets(outline):
    """Facet lines on the purple gem so it reads as cut stone."""
    a, b, r, bottom, l = GEM_POINTS
    girdle = 48
    return (f'<g fill="none" stroke="#ffffff" stroke-opacity=".45" stroke-width="2.5" stroke-linejoin="round">'
            f'<polyline points="{pts([(l[0], girdle), (r[0], girdle)])}"/>'
            f'<polyline points="{pts([(a[0], a[1]), (48, girdle), (64, bottom[1]), (80, girdle), (b[0], b[1])])}"/>'
            f'<polyline points="{pts([(48, girdle), (64, a[1]), (80, girdle)])}"/></g>'
            f'<polygon points="{pts([(l[0], girdle), (48, girdle), (64, bottom[1])])}" fill="#ffffff" fill-opacity=".18"/>'
            f'<polygon points="{pts([(80, girdle), (r[0], girdle), (64, bottom[1])])}" fill="{outline}" fill-opacity=".22"/>')


def sparkle(x, y, r, colour="#ffffff", opacity=1.0):
    p = star_points(x, y, r, r * 0.28, count=4, start=-90)
    return f'<polygon points="{pts(p)}" fill="{colour}" fill-opacity="{n(opacity)}"/>'


def cookie(colour, kind):
    light, base, dark, outline = PALETTE[colour]
    d = SHAPES[colour]
    extra = gem_facets(outline) if colour == "purple" else ""
    cy = MARK_CY[colour]
    if kind == "column":
        extra += stripes(True, outline, cy)
    elif kind == "row":
        extra += stripes(False, outline, cy)
    elif kind == "x":
        extra += cross_marks(outline, cy)
    defs, body = glossy(colour, d, extra)
    if kind == "bomb":
        defs += radial("glow", [(0, "#ffffff", 1), (0.55, light, 0.95), (0.78, base, 0.6), (1, base, 0)],
                       cx=0.5, cy=0.5, r=0.5)
        ring = (f'<circle cx="64" cy="64" r="63" fill="url(#glow)"/>'
                f'<circle cx="64" cy="64" r="52" fill="none" stroke="{outline}" stroke-opacity=".5" stroke-width="7"/>'
                f'<circle cx="64" cy="64" r="52" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="9 6"/>')
        sparks = "".join(sparkle(64 + 52 * math.cos(math.radians(a)), 64 + 52 * math.sin(math.radians(a)), 8)
                         for a in (-135, -45, 45, 135))
        body = (ring + f'<g transform="translate(64 64) scale(.74) translate(-64 -64)">{body}</g>' + sparks)
    return doc(CELL, CELL, body, defs)


def rainbow():
    rnd = random.Random(7)
    defs = (radial("f", [(0, "#a8643c"), (0.55, "#6b3418"), (1, "#3a170a")])
            + linear("h", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
            + '<clipPath id="c"><circle cx="64" cy="64" r="54"/></clipPath>')
    sprinkles = []
    placed = []
    colours = [PALETTE[c][1] for c in COLOURS] + ["#ffffff"]
    tries = 0
    while len(sprinkles) < 30 and tries < 2000:
        tries += 1
        r = 48 * math.sqrt(rnd.random())
        a = rnd.random() * 2 * math.pi
        x, y = 64 + r * math.cos(a), 64 + r * math.sin(a)
        if any(math.hypot(x - px, y - py) < 14 for px, py in placed):
            continue
        placed.append((x, y))
        col = colours[len(sprinkles) % len(colours)]
        rot = rnd.randint(0, 179)
        sprinkles.append(f'<rect x="{n(x - 7)}" y="{n(y - 2.6)}" width="14" height="5.2" rx="2.6" '
                         f'fill="{col}" transform="rotate({rot} {n(x)} {n(y)})"/>')
    ring_cols = [PALETTE[c][1] for c in ("red", "orange", "yellow", "green", "blue", "purple")]
    arcs = []
    for i, col in enumerate(ring_cols):
        a0 = math.radians(-90 + i * 60)
        a1 = math.radians(-90 + (i + 1) * 60)
        x0, y0 = 64 + 57 * math.cos(a0), 64 + 57 * math.sin(a0)
        x1, y1 = 64 + 57 * math.cos(a1), 64 + 57 * math.sin(a1)
        arcs.append(f'<path d="M{n(x0)} {n(y0)}A57 57 0 0 1 {n(x1)} {n(y1)}" stroke="{col}"/>')
    body = ('<circle cx="64" cy="69" r="56" fill="#2a1040" fill-opacity=".22"/>'
            f'<g fill="none" stroke-width="7">{"".join(arcs)}</g>'
            '<circle cx="64" cy="64" r="54" fill="url(#f)"/>'
            '<g clip-path="url(#c)">' + "".join(sprinkles)
            + '<ellipse cx="46" cy="36" rx="24" ry="13" transform="rotate(-30 46 36)" fill="url(#h)"/></g>'
            '<circle cx="64" cy="64" r="54" fill="none" stroke="#2e1206" stroke-width="3"/>'
            '<circle cx="64" cy="64" r="60.5" fill="none" stroke="#5d3a8a" stroke-opacity=".6" stroke-width="2"/>')
    return doc(CELL, CELL, body, defs)


# ---------------------------------------------------------------- colourless breaker icons

BALL = "M64 10A54 54 0 1 1 63.99 10Z"
BALL_HL = (46, 34, 24, 13, -30)


def _inner(svg, prefix):
    """The defs and body of a one-piece SVG, its ids prefixed so two can share a file."""
    inner = svg[svg.index(">") + 1:svg.rindex("</svg>")]
    return (inner.replace('id="', f'id="{prefix}')
            .replace("url(#", f"url(#{prefix}")
            .replace('href="#', f'href="#{prefix}'))


def generic_breaker(kind):
    """A target icon for "make so many specials" of any colour: two such specials of
    different colours, one behind the other, so the player sees the piece to make.
    The line-breaker icon shows one striped each way."""
    pairs = {
        "column_row": (("red", "column"), ("blue", "row")),
        "bomb": (("purple", "bomb"), ("orange", "bomb")),
        "x": (("yellow", "x"), ("green", "x")),
    }
    (back_colour, back_kind), (front_colour, front_kind) = pairs[kind]
    back = _inner(cookie(back_colour, back_kind), "b")
    front = _inner(cookie(front_colour, front_kind), "f")
    body = (f'<g transform="translate(40 38) scale(.66) translate(-64 -64)">{back}</g>'
            f'<g transform="translate(86 88) scale(.66) translate(-64 -64)">{front}</g>')
    return doc(CELL, CELL, body)


# ---------------------------------------------------------------- obstacles

def marshmallow():
    defs = (linear("side", [(0, "#ffe9f2"), (0.5, "#ffffff"), (1, "#f2c6da")], x1=0, y1=0, x2=1, y2=0)
            + radial("top", [(0, "#ffffff"), (0.7, "#fff4f8"), (1, "#f7d5e4")], cx=0.45, cy=0.4, r=0.7)
            + '<clipPath id="c"><rect x="14" y="34" width="100" height="80" rx="20"/></clipPath>')
    swirl = "".join(f'<path d="M{x} 20 q 18 50 -6 110" stroke="#ff9cc4" stroke-width="11" fill="none" '
                    f'stroke-opacity=".75" stroke-linecap="round"/>' for x in (26, 56, 86, 116))
    body = ('<rect x="14" y="39" width="100" height="80" rx="20" fill="#4a1a40" fill-opacity=".2"/>'
            '<rect x="14" y="34" width="100" height="80" rx="20" fill="url(#side)"/>'
            f'<g clip-path="url(#c)">{swirl}'
            '<rect x="14" y="96" width="100" height="24" fill="#d98fb4" fill-opacity=".3"/></g>'
            '<rect x="14" y="34" width="100" height="80" rx="20" fill="none" stroke="#b45a8a" stroke-width="4"/>'
            '<ellipse cx="64" cy="36" rx="50" ry="22" fill="url(#top)" stroke="#b45a8a" stroke-width="4"/>'
            '<path d="M34 30 q30 -16 60 0" fill="none" stroke="#ff9cc4" stroke-width="7" stroke-linecap="round" stroke-opacity=".7"/>'
            '<ellipse cx="46" cy="30" rx="14" ry="5" fill="#ffffff" transform="rotate(-12 46 30)"/>')
    return doc(CELL, CELL, body, defs)


def gingerbread(colour):
    dough, dough_dark, line = "#cf8446", "#9c5523", "#6a3412"
    limbs = [((30, 52), (64, 62)), ((98, 52), (64, 62)), ((64, 82), (43, 108)), ((64, 82), (85, 108))]

    def figure(stroke, extra):
        parts = [f'<line x1="{a[0]}" y1="{a[1]}" x2="{b[0]}" y2="{b[1]}" stroke-width="{22 + extra}"/>'
                 for a, b in limbs]
        parts.append(f'<line x1="64" y1="48" x2="64" y2="82" stroke-width="{40 + extra}"/>')
        parts.append(f'<circle cx="64" cy="28" r="{19 + extra / 2}" stroke="none" fill="{stroke}"/>')
        return f'<g stroke="{stroke}" stroke-linecap="round">' + "".join(parts) + "</g>"

    # user-space gradient: the limbs are lines, whose bounding boxes are flat
    defs = ('<radialGradient id="dough" gradientUnits="userSpaceOnUse" cx="56" cy="40" r="80">'
            f'<stop offset="0" stop-color="#f0b070"/><stop offset=".55" stop-color="{dough}"/>'
            f'<stop offset="1" stop-color="{dough_dark}"/></radialGradient>')
    icing = ('<g fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round">'
             '<path d="M30 44 l-4 6 l5 4 l-4 6"/><path d="M98 44 l4 6 l-5 4 l4 6"/>'
             '<path d="M34 100 l5 4 l3 -6 l6 3"/><path d="M94 100 l-5 4 l-3 -6 l-6 3"/>'
             '<path d="M55 33 q9 7 18 0"/></g>'
             '<circle cx="57" cy="24" r="3.6" fill="#3b1a08"/><circle cx="71" cy="24" r="3.6" fill="#3b1a08"/>'
             '<circle cx="55.8" cy="22.8" r="1.2" fill="#ffffff"/><circle cx="69.8" cy="22.8" r="1.2" fill="#ffffff"/>')
    body = (f'<g transform="translate(0 5)" opacity=".22">{figure("#2a1040", 6)}</g>'
            + figure(line, 7) + figure("url(#dough)", 0)
            + '<ellipse cx="56" cy="18" rx="8" ry="4" fill="#ffffff" fill-opacity=".35" transform="rotate(-25 56 18)"/>'
            + icing)
    if colour is None:
        body += ('<g fill="#ffffff" stroke="#c98b5a" stroke-width="1.5">'
                 '<circle cx="64" cy="58" r="5"/><circle cx="64" cy="72" r="5"/><circle cx="64" cy="86" r="0"/></g>'
                 '<path d="M52 48 h24" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')
    else:
        light, base, dark, outline = PALETTE[colour]
        defs += radial("badge", [(0, light), (0.55, base), (1, dark)])
        bow = (f'<g fill="{base}" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round">'
               '<polygon points="64,49 48,41 48,57"/><polygon points="64,49 80,41 80,57"/>'
               '<circle cx="64" cy="49" r="4.5"/></g>')
        badge = (shape_at(colour, 64, 72, 38, f'fill="#ffffff" stroke="#ffffff" stroke-width="9" stroke-linejoin="round"')
                 + shape_at(colour, 64, 72, 38, f'fill="url(#badge)" stroke="{outline}" stroke-width="8" stroke-linejoin="round"'))
        body += bow + badge
    return doc(CELL, CELL, body, defs)


def chocolate(layers):
    milk, darkest = "#a4683e", "#4a2212"
    t = (layers - 1) / 5
    top = mix(milk, darkest, t)
    slab = 6
    side = 2 + slab * layers          # visible front of the stack
    top_h = 112 - side                # top face height
    cols = [2, 3, 3, 4, 4, 5][layers - 1]
    rows = [2, 2, 3, 3, 3, 3][layers - 1]
    defs = (linear("top", [(0, mix(top, "#ffffff", 0.18)), (1, mix(top, "#000000", 0.1))])
            + linear("side", [(0, mix(top, "#000000", 0.25)), (1, mix(top, "#000000", 0.5))]))
    x0, y0, w = 8, 8, 112
    body = [f'<rect x="{x0}" y="{y0 + 5}" width="{w}" height="112" rx="14" fill="#2a1040" fill-opacity=".22"/>',
            f'<rect x="{x0}" y="{y0}" width="{w}" height="112" rx="14" fill="url(#side)"/>',
            f'<rect x="{x0}" y="{y0}" width="{w}" height="{top_h}" rx="14" fill="url(#top)"/>']
    # the front shows one slab per layer: a dark seam and a lit edge under each
    side_top = y0 + top_h
    for k in range(layers):
        y = side_top + k * slab
        body.append(f'<rect x="{x0 + 2}" y="{n(y)}" width="{w - 4}" height="1.6" fill="{mix(darkest, "#000000", 0.4)}" fill-opacity=".8"/>'
                    f'<rect x="{x0 + 4}" y="{n(y + 1.6)}" width="{w - 8}" height="1.6" rx=".8" '
                    f'fill="{mix(top, "#ffffff", 0.35)}" fill-opacity=".8"/>')
    gap = 5
    pw = (w - 2 * 7 - (cols - 1) * gap) / cols
    ph = (top_h - 2 * 7 - (rows - 1) * gap) / rows
    hi = mix(top, "#ffffff", 0.35)
    lo = mix(top, "#000000", 0.35)
    for r in range(rows):
        for c in range(cols):
            px = x0 + 7 + c * (pw + gap)
            py = y0 + 7 + r * (ph + gap)
            body.append(f'<rect x="{n(px)}" y="{n(py)}" width="{n(pw)}" height="{n(ph)}" rx="4" fill="{lo}"/>'
                        f'<rect x="{n(px + 2)}" y="{n(py + 1.5)}" width="{n(pw - 4)}" height="{n(ph - 5)}" rx="3" fill="{mix(top, "#ffffff", 0.08)}"/>'
                        f'<rect x="{n(px + 4)}" y="{n(py + 3)}" width="{n(pw - 8)}" height="2.5" rx="1.2" fill="{hi}" fill-opacity=".8"/>')
    body.append(f'<rect x="{x0}" y="{y0}" width="{w}" height="112" rx="14" fill="none" stroke="{mix(darkest, "#000000", 0.3)}" stroke-width="4"/>')
    return doc(CELL, CELL, "".join(body), defs)


ROCK_OUTLINE = [(22, 98), (10, 62), (28, 26), (58, 9), (92, 16), (116, 42), (120, 80), (98, 114), (48, 119)]
ROCK_CORE = [(40, 48), (66, 32), (92, 48), (90, 84), (62, 98), (36, 82)]


def rock_candy(colour):
    if colour is None:
        light, base, dark, outline = "#ffffff", "#d8d0ee", "#9a90c0", "#57507a"
    else:
        light, base, dark, outline = PALETTE[colour]
    shades = [mix(light, base, 0.3), base, mix(base, dark, 0.5), dark, mix(base, dark, 0.3),
              mix(light, base, 0.6), light, mix(light, base, 0.15), mix(base, dark, 0.7)]
    facets = []
    core = ROCK_CORE
    k = len(ROCK_OUTLINE)
    # fan of facets from each outline edge to the nearest core point
    for i in range(k):
        a, b = ROCK_OUTLINE[i], ROCK_OUTLINE[(i + 1) % k]
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        ci = min(range(len(core)), key=lambda j: math.hypot(core[j][0] - mx, core[j][1] - my))
        facets.append(f'<polygon points="{pts([a, b, core[ci]])}" fill="{shades[i % len(shades)]}"/>')
        # fill the wedge between this facet and the next core point
        cj = min(range(len(core)), key=lambda j: math.hypot(core[j][0] - b[0], core[j][1] - b[1]))
        facets.append(f'<polygon points="{pts([b, core[ci], core[cj]])}" fill="{shades[(i + 4) % len(shades)]}"/>')
    defs = (radial("core", [(0, light), (0.7, mix(light, base, 0.5)), (1, base)], cx=0.4, cy=0.35, r=0.8)
            + f'<clipPath id="c"><polygon points="{pts(ROCK_OUTLINE)}"/></clipPath>')
    body = (f'<polygon points="{pts(ROCK_OUTLINE)}" transform="translate(0 5)" fill="#2a1040" fill-opacity=".22" stroke="#2a1040" stroke-opacity=".22" stroke-width="4" stroke-linejoin="round"/>'
            f'<polygon points="{pts(ROCK_OUTLINE)}" fill="{base}"/>'
            f'<g clip-path="url(#c)">{"".join(facets)}'
            f'<polygon points="{pts(core)}" fill="url(#core)" stroke="#ffffff" stroke-opacity=".5" stroke-width="2" stroke-linejoin="round"/></g>'
            f'<polygon points="{pts(ROCK_OUTLINE)}" fill="none" stroke="{outline}" stroke-width="4" stroke-linejoin="round"/>'
            + sparkle(38, 34, 7) + sparkle(96, 94, 5, opacity=0.8))
    if colour is not None:
        body += (shape_at(colour, 64, 66, 44, f'fill="none" stroke="{outline}" stroke-width="12" stroke-linejoin="round" stroke-opacity=".85"')
                 + shape_at(colour, 64, 66, 44, 'fill="#ffffff" fill-opacity=".92"'))
    return doc(CELL, CELL, body, defs)


# ---------------------------------------------------------------- layers

def waffle(layers):
    cols = {1: ("#f7e1ae", "#e0b76c", "#b98a3e"), 2: ("#f0c478", "#d69a3e", "#a06a22"),
            3: ("#e0a24e", "#b8731e", "#7d4810")}
    light, base, dark = cols[layers]
    defs = linear("w", [(0, light), (1, base)])
    body = []
    # plates underneath peek out at the bottom: one per extra layer
    for k in range(layers - 1, 0, -1):
        off = 5 * k
        shade = mix(base, dark, 0.25 + 0.25 * k)
        body.append(f'<rect x="3" y="{3 + off}" width="122" height="{122 - off}" rx="12" fill="{shade}" '
                    f'stroke="{mix(dark, "#000000", 0.2)}" stroke-width="2"/>')
    h = 122 - 5 * (layers - 1)
    body.append(f'<rect x="3" y="3" width="122" height="{h}" rx="12" fill="url(#w)" stroke="{dark}" stroke-width="2.5"/>')
    cells = 4
    pad, gap = 9, 5
    size = (122 - 2 * pad - (cells - 1) * gap) / cells
    sh = (h - 2 * pad - (cells - 1) * gap) / cells
    pocket = mix(base, dark, 0.45)
    for r in range(cells):
        for c in range(cells):
            x = 3 + pad + c * (size + gap)
            y = 3 + pad + r * (sh + gap)
            body.append(f'<rect x="{n(x)}" y="{n(y)}" width="{n(size)}" height="{n(sh)}" rx="4" fill="{pocket}"/>'
                        f'<rect x="{n(x + 2)}" y="{n(y + 3)}" width="{n(size - 4)}" height="{n(sh - 5)}" rx="3" fill="{mix(pocket, light, 0.35)}"/>')
    body.append(f'<rect x="6" y="5" width="116" height="4" rx="2" fill="#ffffff" fill-opacity=".45"/>')
    return doc(CELL, CELL, "".join(body), defs)


def cage():
    defs = (linear("bar", [(0, "#f4f6ff"), (0.45, "#a9b3d6"), (1, "#5b6590")], x1=0, y1=0, x2=1, y2=0)
            + linear("hbar", [(0, "#f4f6ff"), (0.45, "#a9b3d6"), (1, "#5b6590")]))
    bars_v = "".join(f'<rect x="{x - 4.5}" y="6" width="9" height="116" rx="4.5"/>' for x in (36, 64, 92))
    bars_h = "".join(f'<rect x="6" y="{y - 4.5}" width="116" height="9" ry="4.5"/>' for y in (40, 88))
    rivets = "".join(f'<circle cx="{x}" cy="{y}" r="5.5"/>' for x in (36, 64, 92) for y in (40, 88))
    body = ('<g opacity=".92">'
            '<rect x="6" y="6" width="116" height="116" rx="14" fill="#7b86c8" fill-opacity=".18" '
            'stroke="#3d4470" stroke-width="11"/>'
            '<rect x="6" y="6" width="116" height="116" rx="14" fill="none" stroke="url(#hbar)" stroke-width="7"/>'
            f'<g fill="none" stroke="#3d4470" stroke-width="3">{bars_v}{bars_h}</g>'
            f'<g fill="url(#bar)">{bars_v}</g><g fill="url(#hbar)">{bars_h}</g>'
            f'<g fill="#dfe4f8" stroke="#3d4470" stroke-width="2">{rivets}</g>'
            '</g>')
    return doc(CELL, CELL, body, defs)


def collectible_box():
    w, h = 128, 48
    defs = (linear("box", [(0, "#7fe08a"), (1, "#2f9e46")])
            + linear("shine", [(0, "#ffffff", 0.7), (1, "#ffffff", 0)]))
    body = ('<path d="M14 4 H114 L104 42 Q103 45 100 45 H28 Q25 45 24 42 Z" fill="url(#box)" stroke="#175c28" '
            'stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M18 7 H110 L108 14 H20 Z" fill="url(#shine)"/>'
            '<g fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round">'
            '<polyline points="50,14 64,24 78,14"/><polyline points="50,27 64,37 78,27"/></g>')
    return doc(w, h, body, defs)


# ---------------------------------------------------------------- tiles

def tile(light_tile):
    if light_tile:
        top, bottom, opacity = "#d6dcff", "#bcc4f6", 0.78
    else:
        top, bottom, opacity = "#a3a8ec", "#8d92dc", 0.78
    defs = linear("t", [(0, top), (1, bottom)])
    body = (f'<rect width="128" height="128" fill="url(#t)" fill-opacity="{opacity}"/>'
            f'<rect x="1" y="1" width="126" height="126" fill="none" stroke="#ffffff" stroke-opacity=".12" stroke-width="2"/>')
    return doc(CELL, CELL, body, defs)


def empty(size):
    return doc(size, size, "")


# ---------------------------------------------------------------- main

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "art"))
    out = os.path.normpath(ap.parse_args().out)

    for colour in COLOURS:
        write(out, f"Cookies/{colour}", cookie(colour, None))
        for kind in ("column", "row", "bomb", "x"):
            write(out, f"Cookies/{colour}_{kind}_breaker", cookie(colour, kind))
    write(out, "Cookies/rainbow", rainbow())

    write(out, "Items/marshmallow", marshmallow())
    for k, colour in enumerate(COLOURS, 1):
        write(out, f"Items/gingerbread_{k}", gingerbread(colour))
        write(out, f"Items/rock_candy_{k}", rock_candy(colour))
        write(out, f"Items/chocolate_{k}", chocolate(k))
    write(out, "Items/gingerbread_generic", gingerbread(None))
    write(out, "Items/rock_candy_generic", rock_candy(None))
    for k in range(1, 21):
        write(out, f"Items/collectible_{k}", collectibles.draw(k))
    write(out, "Items/collectible_box", collectible_box())
    write(out, "Items/column_row_breaker", generic_breaker("column_row"))
    write(out, "Items/generic_bomb_breaker", generic_breaker("bomb"))
    write(out, "Items/generic_x_breaker", generic_breaker("x"))
    for k in (1, 2, 3):
        write(out, f"Items/waffle_{k}", waffle(k))
    write(out, "Items/cage_1", cage())

    write(out, "PlayScene/TileLayer/LightTile", tile(True))
    write(out, "PlayScene/TileLayer/DarkTile", tile(False))
    write(out, "PlayScene/TileLayer/NoneTile", empty(CELL))
    write(out, "PlayScene/Mask", empty(CELL))
    write(out, "PlayScene/Node", empty(4))
    for side, name in borders.all_names():
        write(out, f"PlayScene/TileLayer/{side}/{name}", borders.piece(side, name))

    for name, draw in effects.SPRITES.items():
        write(out, f"Effects/{name}", draw())

    for name, draw in popups.SPRITES.items():
        write(out, f"UI/Popups/{name}", draw())

    for name, draw in playui.SPRITES.items():
        write(out, f"UI/Play/{name}", draw())

    print(f"wrote {len(written)} SVG files under {out}")


if __name__ == "__main__":
    main()
