"""Small helpers shared by the sprite generators: number formatting, documents,
gradients, rounded polygons, and the six cookie silhouettes with their palette."""

import math
import os

CELL = 128  # one board cell (0.96 scene units) in pixels
CENTRE = CELL / 2


def n(v):
    """Compact number: at most two decimals, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def doc(width, height, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{d}{body}</svg>\n')


def radial(gid, stops, cx=0.36, cy=0.3, r=0.78, extra=""):
    """Radial gradient in bounding-box units; stops are (offset, colour[, opacity])."""
    return (f'<radialGradient id="{gid}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{extra}>'
            + stop_list(stops) + "</radialGradient>")


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1, extra=""):
    return (f'<linearGradient id="{gid}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"{extra}>'
            + stop_list(stops) + "</linearGradient>")


def stop_list(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = f' stop-opacity="{n(s[2])}"' if len(s) > 2 else ""
        out.append(f'<stop offset="{n(off)}" stop-color="{col}"{op}/>')
    return "".join(out)


def rounded_polygon(points, radius):
    """Closed path through the points with every corner rounded (a quadratic
    curve that starts and ends `radius` away from the corner)."""
    k = len(points)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * k
    cmds = []
    for i in range(k):
        px, py = points[i]
        ax, ay = points[i - 1]
        bx, by = points[(i + 1) % k]
        r = radii[i]
        la = math.hypot(ax - px, ay - py)
        lb = math.hypot(bx - px, by - py)
        ra = min(r, la / 2)
        rb = min(r, lb / 2)
        p1 = (px + (ax - px) / la * ra, py + (ay - py) / la * ra)
        p2 = (px + (bx - px) / lb * rb, py + (by - py) / lb * rb)
        cmds.append(("M" if i == 0 else "L") + f"{n(p1[0])} {n(p1[1])}"
                    + f"Q{n(px)} {n(py)} {n(p2[0])} {n(p2[1])}")
    return "".join(cmds) + "Z"


def star_points(cx, cy, outer, inner, count=5, start=-90):
    out = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180 / count)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def mix(c1, c2, t):
    """Blend two #rrggbb colours; t = 0 gives c1."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


# Colour order is fixed by the game: blue, green, orange, purple, red, yellow (1..6).
COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]

# light, base, dark, outline
PALETTE = {
    "blue":   ("#a8dcff", "#3b8cff", "#1d52c4", "#123a8a"),
    "green":  ("#b8f59a", "#3fc24c", "#1e8a38", "#125c26"),
    "orange": ("#ffd886", "#ff8d1f", "#d8560a", "#923705"),
    "purple": ("#e6bcff", "#a453e6", "#6b25b0", "#45157a"),
    "red":    ("#ffa8b0", "#f23b50", "#b6142e", "#7a0a1e"),
    "yellow": ("#fff6b0", "#ffd21c", "#e29a00", "#985f00"),
}
NEUTRAL = ("#ffffff", "#e2dcf4", "#a49bc8", "#5d5582")


def _drop():
    return ("M64 8C70 22 106 50 106 78A42 42 0 0 1 22 78C22 50 58 22 64 8Z")


def _square():
    return rounded_polygon([(14, 14), (114, 14), (114, 114), (14, 114)], 26)


def _star():
    p = star_points(64, 69, 60, 30)
    return rounded_polygon(p, [10 if i % 2 == 0 else 5 for i in range(10)])


GEM_POINTS = [(34, 14), (94, 14), (121, 48), (64, 119), (7, 48)]


def _gem():
    return rounded_polygon(GEM_POINTS, [8, 8, 6, 10, 6])


def _heart():
    return ("M64 116C30 92 8 70 8 43C8 22 24 10 40 10C52 10 60 17 64 27"
            "C68 17 76 10 88 10C104 10 120 22 120 43C120 70 98 92 64 116Z")


def _triangle():
    return rounded_polygon([(64, 9), (121, 110), (7, 110)], 17)


SHAPES = {
    "blue": _drop(),
    "green": _square(),
    "orange": _star(),
    "purple": _gem(),
    "red": _heart(),
    "yellow": _triangle(),
}

# Where the gloss highlight sits on each silhouette: cx, cy, rx, ry, rotation.
HIGHLIGHT = {
    "blue": (50, 60, 14, 24, 25),
    "green": (42, 36, 26, 14, -30),
    "orange": (50, 50, 16, 10, -35),
    "purple": (46, 28, 22, 8, -10),
    "red": (36, 34, 16, 11, -40),
    "yellow": (52, 66, 12, 22, 30),
}


def shape_at(colour, cx, cy, size, attrs):
    """The colour's silhouette scaled to `size` px (of the 128 design box) at (cx, cy)."""
    s = size / CELL
    return (f'<path transform="translate({n(cx)} {n(cy)}) scale({n(s)}) translate(-64 -64)" '
            f'd="{SHAPES[colour]}" {attrs}/>')


def write_if_changed(path, text):
    """Writes `text` to `path` unless it already holds it, so the build
    re-rasterises only the pictures that changed."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, "w") as f:
        f.write(text)
