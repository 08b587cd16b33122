"""Particle and beam sprites for the board effects (Sprites/Effects/...).

Almost all of them are white or grey: the emitters and renderers tint them to
the effect's colour, so one picture serves every colour. Greys in a sprite come
out as darker shades of the tint, which is what gives crumbs and chunks their
lit side and shadow side.
"""

import math
import random

from svgkit import doc, linear, n, pts, radial, rounded_polygon, star_points


def spark():
    """Four-pointed twinkle with long thin rays and a bright soft centre."""
    s = 64
    c = s / 2
    defs = radial("g", [(0, "#ffffff", 1), (0.35, "#ffffff", 0.55), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
    rays = pts(star_points(c, c, 31, 4.6, count=4, start=-90))
    small = pts(star_points(c, c, 17, 3.2, count=4, start=-45))
    body = (f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>'
            f'<polygon points="{small}" fill="#ffffff" fill-opacity=".7"/>'
            f'<polygon points="{rays}" fill="#ffffff"/>'
            f'<circle cx="{c}" cy="{c}" r="5" fill="#ffffff"/>')
    return doc(s, s, body, defs)


def dot():
    """Soft round dot: solid middle, smooth falloff to nothing at the edge."""
    s = 64
    defs = radial("g", [(0, "#ffffff", 1), (0.3, "#ffffff", 0.9), (0.6, "#ffffff", 0.4), (1, "#ffffff", 0)],
                  cx=0.5, cy=0.5, r=0.5)
    return doc(s, s, f'<circle cx="32" cy="32" r="32" fill="url(#g)"/>', defs)


def disc():
    """A flat disc with a soft rim: a blast that fills its area evenly."""
    s = 128
    defs = radial("g", [(0, "#ffffff", 1), (0.6, "#ffffff", 0.95), (0.8, "#ffffff", 0.6), (1, "#ffffff", 0)],
                  cx=0.5, cy=0.5, r=0.5)
    return doc(s, s, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>', defs)


def glow():
    """Wide faint glow, for flashes behind the sparks."""
    s = 128
    defs = radial("g", [(0, "#ffffff", 1), (0.25, "#ffffff", 0.85), (0.55, "#ffffff", 0.35), (1, "#ffffff", 0)],
                  cx=0.5, cy=0.5, r=0.5)
    return doc(s, s, f'<circle cx="64" cy="64" r="64" fill="url(#g)"/>', defs)


def ring():
    """A bright band with a soft glow on both sides (shock waves). The band is
    thick enough to read when the ring is drawn only a cell or two across."""
    s = 128
    defs = ('<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="64" cy="64" r="64">'
            '<stop offset=".5" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset=".7" stop-color="#ffffff" stop-opacity=".5"/>'
            '<stop offset=".78" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset=".9" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return doc(s, s, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>', defs)


def star():
    """Five-pointed star, white with a pale grey lower half and a soft halo."""
    s = 64
    outline = star_points(32, 34, 27, 12, count=5)
    d = rounded_polygon(outline, [4 if i % 2 == 0 else 2 for i in range(10)])
    defs = (radial("halo", [(0, "#ffffff", 0.6), (0.6, "#ffffff", 0.2), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
            + linear("f", [(0, "#ffffff"), (0.55, "#ffffff"), (1, "#d6d6d6")]))
    body = ('<circle cx="32" cy="32" r="32" fill="url(#halo)"/>'
            f'<path d="{d}" fill="url(#f)" stroke="#b8b8b8" stroke-width="2" stroke-linejoin="round"/>'
            '<ellipse cx="26" cy="26" rx="5" ry="3" transform="rotate(-30 26 26)" fill="#ffffff"/>')
    return doc(s, s, body, defs)


def _blob(rnd, cx, cy, r, corners, jitter):
    out = []
    for i in range(corners):
        a = 2 * math.pi * i / corners + rnd.uniform(-0.2, 0.2)
        rr = r * rnd.uniform(1 - jitter, 1 + jitter * 0.4)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def crumb():
    """A rough biscuit crumb: light top face, grey shadow side, a few pits."""
    s = 48
    rnd = random.Random(11)
    outline = _blob(rnd, 24, 24, 20, 9, 0.35)
    d = rounded_polygon(outline, 4)
    defs = (linear("f", [(0, "#ffffff"), (0.5, "#f2f2f2"), (1, "#9c9c9c")], x1=0.2, y1=0, x2=0.8, y2=1)
            + f'<clipPath id="c"><path d="{d}"/></clipPath>')
    pits = "".join(f'<circle cx="{n(24 + rnd.uniform(-10, 10))}" cy="{n(24 + rnd.uniform(-10, 10))}" '
                   f'r="{n(rnd.uniform(1.6, 2.8))}" fill="#8a8a8a" fill-opacity=".7"/>' for _ in range(4))
    body = (f'<path d="{d}" fill="url(#f)"/>'
            f'<g clip-path="url(#c)">{pits}'
            f'<path d="{d}" fill="none" stroke="#6e6e6e" stroke-width="5" transform="translate(1.5 2.5)" stroke-opacity=".5"/></g>'
            f'<path d="{d}" fill="none" stroke="#5a5a5a" stroke-width="2" stroke-linejoin="round"/>')
    return doc(s, s, body, defs)


def chunk():
    """An angular block broken off a bar: three faces in three greys."""
    s = 48
    top = [(8, 16), (28, 6), (42, 14), (22, 24)]
    left = [(8, 16), (22, 24), (22, 42), (8, 33)]
    right = [(22, 24), (42, 14), (41, 31), (22, 42)]
    body = (f'<polygon points="{pts(top)}" fill="#ffffff"/>'
            f'<polygon points="{pts(left)}" fill="#b0b0b0"/>'
            f'<polygon points="{pts(right)}" fill="#808080"/>'
            '<polyline points="12,17 28,9 38,14" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>'
            f'<polygon points="{pts([(8, 16), (28, 6), (42, 14), (41, 31), (22, 42), (8, 33)])}" fill="none" '
            'stroke="#4a4a4a" stroke-width="2" stroke-linejoin="round"/>')
    return doc(s, s, body, defs="")


def puff():
    """A small soft cloud of overlapping round lobes."""
    s = 64
    lobes = [(24, 36, 16), (40, 34, 17), (32, 24, 15), (32, 40, 14)]
    defs = ('<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="32" cy="32" r="32">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset=".6" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#d4d4d4"/></radialGradient>'
            '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur stdDeviation="1.6"/></filter>')
    shapes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in lobes)
    shade = "".join(f'<circle cx="{x + 2}" cy="{y + 3}" r="{r}"/>' for x, y, r in lobes)
    body = (f'<g filter="url(#soft)"><g fill="#a8a8a8">{shade}</g>'
            f'<g fill="url(#g)">{shapes}</g></g>'
            '<ellipse cx="27" cy="22" rx="6" ry="3.5" transform="rotate(-25 27 22)" fill="#ffffff"/>')
    return doc(s, s, body, defs)


BEAM_W, BEAM_H, BEAM_TIP = 128, 384, 128


def beam():
    """A beam segment: bright across the middle, soft at the sides, fading out at
    both tips. Drawn sliced with the top and bottom BEAM_TIP px as borders, so the
    middle stretches to any length and the tips stay soft."""
    w, h, tip = BEAM_W, BEAM_H, BEAM_TIP
    across = [(0, "#ffffff", 0), (0.12, "#ffffff", 0.12), (0.28, "#ffffff", 0.45), (0.4, "#ffffff", 0.85),
              (0.5, "#ffffff", 1), (0.6, "#ffffff", 0.85), (0.72, "#ffffff", 0.45), (0.88, "#ffffff", 0.12),
              (1, "#ffffff", 0)]
    a, b = tip / h, 1 - tip / h
    along = [(0, "#000000"), (a * 0.35, "#555555"), (a, "#ffffff"), (b, "#ffffff"), (1 - a * 0.35, "#555555"),
             (1, "#000000")]
    defs = (linear("x", across, x1=0, y1=0, x2=1, y2=0)
            + linear("y", along)
            + f'<mask id="m"><rect width="{w}" height="{h}" fill="url(#y)"/></mask>')
    body = f'<rect width="{w}" height="{h}" fill="url(#x)" mask="url(#m)"/>'
    return doc(w, h, body, defs)


def cell_glow():
    """A soft glowing frame round one cell (160 px: the glow spills past the
    128 px cell), open in the middle so the piece stays visible."""
    s = 160
    defs = ('<filter id="b" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="7"/></filter>'
            + radial("in", [(0, "#ffffff", 0), (0.6, "#ffffff", 0.08), (1, "#ffffff", 0.35)], cx=0.5, cy=0.5, r=0.6))
    body = ('<rect x="18" y="18" width="124" height="124" rx="24" fill="url(#in)"/>'
            '<rect x="18" y="18" width="124" height="124" rx="24" fill="none" stroke="#ffffff" stroke-width="20" '
            'filter="url(#b)"/>'
            '<rect x="20" y="20" width="120" height="120" rx="22" fill="none" stroke="#ffffff" stroke-width="6"/>')
    return doc(s, s, body, defs)


SPRITES = {
    "spark": spark,
    "dot": dot,
    "glow": glow,
    "disc": disc,
    "ring": ring,
    "star": star,
    "crumb": crumb,
    "chunk": chunk,
    "puff": puff,
    "beam": beam,
    "cell_glow": cell_glow,
}
