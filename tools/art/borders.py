"""Border pieces of the board frame.

A border piece is placed 0.55 units from its cell's centre towards its side;
the cell edge is at 0.48, so a 0.18-unit (24 px) band spans 0.46 .. 0.64 from
the centre: it overlaps the cell by 0.02 units and stands 0.16 units outside.

Every piece is drawn in a local frame: u runs along the side (negative towards
the first part of the name, 0 at the cell's middle), v runs across the band
(0 at the inner edge next to the cell, 24 at the outer edge). The frame is
mapped onto the sprite per side. The band's shading depends only on the
distance from the playable area, so neighbours join without seams:
- straight end: the band runs on into the next cell's piece (1 px overlap);
- outer corner: the two pieces meeting there each draw half of a quarter disc
  centred on the cell's corner, shaded radially;
- bevel (inner corner): the two pieces meet on a 45-degree mitre.
"""

import math

from svgkit import doc, n

PPU = 128 / 0.96          # pixels per scene unit
T = 24                    # band thickness (0.18 units)
LENGTH = 160              # sprite length: the cell (128) plus room for corners
HALF = LENGTH / 2
STRAIGHT_END = 64 + 1     # half a cell plus 1 px overlap with the neighbour
CORNER_C = 0.46 * PPU     # corner disc centre, along u
BEVEL_IN = 0.50 * PPU + 1  # mitre at the inner edge (neighbour's band inner edge)
BEVEL_OUT = 0.32 * PPU + 1  # mitre at the outer edge
SLICE_END = 47            # degrees past the band's normal: 45 plus a little overlap

# (prefix, first parts, second parts) for each side, in the order the board tests them.
SIDES = {
    "Top": ("top_", ("left_bevel_", "top_", "left_corner_"), ("right_bevel", "top", "right_corner")),
    "Bottom": ("bottom_", ("left_bevel_", "bottom_", "left_corner_"), ("right_bevel", "bottom", "right_corner")),
    "Left": ("left_", ("top_bevel_", "left_", "top_corner_"), ("bottom_bevel", "left", "bottom_corner")),
    "Right": ("right_", ("top_bevel_", "right_", "top_corner_"), ("bottom_bevel", "right", "bottom_corner")),
}

# local (u, v) -> sprite (x, y) as an SVG matrix, and the sprite size
FRAMES = {
    "Top": ((1, 0, 0, -1, HALF, T), (LENGTH, T)),
    "Bottom": ((1, 0, 0, 1, HALF, 0), (LENGTH, T)),
    "Left": ((0, 1, -1, 0, T, HALF), (T, LENGTH)),
    "Right": ((0, 1, 1, 0, 0, HALF), (T, LENGTH)),
}

# shading across the band, from the cell edge outwards
BAND = [(0, "#4d3484"), (0.09, "#8a70cc"), (0.17, "#ffffff"), (0.33, "#f3ecff"),
        (0.56, "#d5c5f8"), (0.78, "#ab90e2"), (0.9, "#7d5fc2"), (1, "#432a78")]


def all_names():
    for side, (prefix, firsts, seconds) in SIDES.items():
        for a in firsts:
            for b in seconds:
                yield side, prefix + a + b


def name_for(side, diag_a, ortho_a, diag_b, ortho_b):
    """The board's naming rule: for each end, the diagonal neighbour being a
    tile makes a bevel, else the straight neighbour a continuation, else a corner."""
    prefix, firsts, seconds = SIDES[side]

    def part(options, diag, ortho):
        return options[0] if diag else options[1] if ortho else options[2]

    return prefix + part(firsts, diag_a, ortho_a) + part(seconds, diag_b, ortho_b)


def ends(side, name):
    prefix, firsts, seconds = SIDES[side]
    rest = name[len(prefix):]
    for a in firsts:
        if rest.startswith(a) and rest[len(a):] in seconds:
            b = rest[len(a):]
            kind = lambda p: "bevel" if "bevel" in p else "corner" if "corner" in p else "straight"
            return kind(a), kind(b)
    raise ValueError(f"not a border name: {side}/{name}")


def stops():
    return "".join(f'<stop offset="{n(o)}" stop-color="{c}"/>' for o, c in BAND)


def piece(side, name):
    first, second = ends(side, name)
    (a, b, c, d, e, f), (w, h) = FRAMES[side]

    def end_points(kind, sign):
        if kind == "straight":
            return (sign * STRAIGHT_END, 0), (sign * STRAIGHT_END, T)
        if kind == "corner":
            return (sign * (CORNER_C + 1), 0), (sign * (CORNER_C + 1), T)
        return (sign * BEVEL_IN, 0), (sign * BEVEL_OUT, T)

    (ai, ao), (bi, bo) = end_points(first, -1), end_points(second, 1)
    band = (f'<path fill="url(#band)" d="M{n(ai[0])} {n(ai[1])}L{n(bi[0])} {n(bi[1])}'
            f'L{n(bo[0])} {n(bo[1])}L{n(ao[0])} {n(ao[1])}Z"/>')
    defs = (f'<linearGradient id="band" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{T}">'
            f'{stops()}</linearGradient>')
    slices = ""
    for kind, sign, gid in ((first, -1, "cornerA"), (second, 1, "cornerB")):
        if kind != "corner":
            continue
        cu = sign * CORNER_C
        defs += (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{n(cu)}" cy="0" r="{T}">'
                 f'{stops()}</radialGradient>')
        # from the band's normal (+v) towards the outside of the cell, a little past 45 degrees
        ang = math.radians(90 - sign * SLICE_END)
        px, py = cu + T * math.cos(ang), T * math.sin(ang)
        sweep = 1 if sign < 0 else 0
        slices += (f'<path fill="url(#{gid})" d="M{n(cu)} 0L{n(cu)} {T}'
                   f'A{T} {T} 0 0 {sweep} {n(px)} {n(py)}Z"/>')
    body = f'<g transform="matrix({a} {b} {c} {d} {n(e)} {n(f)})">{slices}{band}</g>'
    return doc(w, h, body, defs)
