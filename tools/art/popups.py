"""Popup art (Sprites/UI/Popups/...): the candy panel, the title ribbon, the
button, the stars of the win popup, the sunburst behind the banners and the
disc behind target icons.

The panel, ribbon, button and plate are drawn for 9-slice stretching: everything that
may not stretch lies in their borders (see the README for the numbers), and the
middle rows and columns are plain along the stretched direction.
"""

import math

from svgkit import doc, linear, n, pts, radial, rounded_polygon, star_points


def panel():
    """Rounded candy panel: pink rim with a glossy top edge, cream body, a thin
    light line inside the rim. 9-slice border 88 px each side."""
    s = 256
    defs = (linear("rim", [(0, "#ff8fcb"), (0.5, "#f2559f"), (1, "#c22f7d")])
            + linear("body", [(0, "#fffaf3"), (1, "#ffe9f4")])
            + linear("gloss", [(0, "#ffffff", 0.75), (1, "#ffffff", 0)]))
    body = ('<rect x="8" y="14" width="240" height="236" rx="66" fill="#4a1640" fill-opacity=".28"/>'
            '<rect x="8" y="6" width="240" height="236" rx="66" fill="url(#rim)" stroke="#8a1c5c" stroke-width="4"/>'
            '<rect x="56" y="12" width="144" height="30" rx="15" fill="url(#gloss)"/>'
            '<rect x="28" y="28" width="200" height="194" rx="48" fill="url(#body)" stroke="#b8327c" stroke-width="3"/>'
            '<rect x="40" y="40" width="176" height="170" rx="38" fill="none" stroke="#ffc4e0" stroke-width="4"/>')
    return doc(s, s, body, defs)


def ribbon():
    """Title ribbon with folded tails. Stretches horizontally only: border 160 px
    left and right, none top and bottom."""
    w, h = 512, 200
    defs = (linear("band", [(0, "#ff7aa8"), (0.55, "#f23d78"), (1, "#c81e5a")])
            + linear("tail", [(0, "#d9336b"), (1, "#9c1446")])
            + linear("shine", [(0, "#ffffff", 0.6), (1, "#ffffff", 0)]))
    left_tail = rounded_polygon([(4, 66), (104, 66), (104, 182), (4, 182), (40, 124)], 6)
    right_tail = rounded_polygon([(508, 66), (408, 66), (408, 182), (508, 182), (472, 124)], 6)
    body = (f'<g transform="translate(0 6)" fill="#4a1640" fill-opacity=".25"><path d="{left_tail}"/><path d="{right_tail}"/>'
            '<rect x="56" y="22" width="400" height="124" rx="18"/></g>'
            f'<path d="{left_tail}" fill="url(#tail)" stroke="#7a0f38" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="{right_tail}" fill="url(#tail)" stroke="#7a0f38" stroke-width="4" stroke-linejoin="round"/>'
            '<polygon points="60,140 104,140 104,182" fill="#6e0c33"/>'
            '<polygon points="452,140 408,140 408,182" fill="#6e0c33"/>'
            '<rect x="56" y="18" width="400" height="124" rx="18" fill="url(#band)" stroke="#7a0f38" stroke-width="4"/>'
            '<rect x="66" y="26" width="380" height="34" rx="14" fill="url(#shine)"/>'
            '<rect x="60" y="126" width="392" height="4" fill="#ffffff" fill-opacity=".35"/>')
    return doc(w, h, body, defs)


def button(top, base, dark, lip):
    """Glossy pill button with a darker lip under it. 9-slice border 72 px left
    and right, 64 px top and bottom."""
    w, h = 256, 144
    defs = (linear("b", [(0, top), (0.6, base), (1, dark)])
            + linear("g", [(0, "#ffffff", 0.8), (1, "#ffffff", 0.05)]))
    body = ('<rect x="8" y="20" width="240" height="118" rx="58" fill="#2a1040" fill-opacity=".28"/>'
            f'<rect x="8" y="14" width="240" height="118" rx="58" fill="{lip}"/>'
            f'<rect x="8" y="6" width="240" height="114" rx="57" fill="url(#b)" stroke="{lip}" stroke-width="4"/>'
            '<rect x="30" y="14" width="196" height="40" rx="20" fill="url(#g)"/>')
    return doc(w, h, body, defs)


def star(filled):
    """Five-pointed star: glossy gold for a star won, a dark hollow for one missed."""
    s = 192
    p = star_points(96, 104, 88, 42)
    d = rounded_polygon(p, [14 if i % 2 == 0 else 8 for i in range(10)])
    if filled:
        defs = (radial("f", [(0, "#fff8b8"), (0.5, "#ffd02a"), (1, "#f08a00")], cx=0.42, cy=0.35, r=0.75)
                + linear("h", [(0, "#ffffff", 0.85), (1, "#ffffff", 0)]))
        inner = rounded_polygon(star_points(96, 104, 58, 28), [8 if i % 2 == 0 else 5 for i in range(10)])
        body = (f'<path d="{d}" transform="translate(0 6)" fill="#4a1640" fill-opacity=".3"/>'
                f'<path d="{d}" fill="url(#f)" stroke="#a85200" stroke-width="7" stroke-linejoin="round"/>'
                f'<path d="{inner}" fill="none" stroke="#fff3a0" stroke-opacity=".7" stroke-width="4"/>'
                '<ellipse cx="76" cy="74" rx="22" ry="12" transform="rotate(-30 76 74)" fill="url(#h)"/>')
    else:
        defs = linear("f", [(0, "#6c4a8e"), (1, "#4a2f68")])
        body = (f'<path d="{d}" transform="translate(0 4)" fill="#ffffff" fill-opacity=".35"/>'
                f'<path d="{d}" fill="url(#f)" stroke="#3a2154" stroke-width="7" stroke-linejoin="round"/>')
    return doc(s, s, body, defs)


def burst():
    """White sunburst fading out from the middle; the image colour tints it."""
    s = 512
    c = s / 2
    rays = []
    count = 16
    for k in range(count):
        a0 = math.radians(k * 360 / count - 360 / count * 0.24)
        a1 = math.radians(k * 360 / count + 360 / count * 0.24)
        r = c
        rays.append(pts([(c, c), (c + r * math.cos(a0), c + r * math.sin(a0)), (c + r * math.cos(a1), c + r * math.sin(a1))]))
    defs = (radial("fade", [(0, "#ffffff", 1), (0.45, "#ffffff", 0.55), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
            + '<mask id="m"><rect width="512" height="512" fill="url(#fade)"/></mask>')
    polys = "".join(f'<polygon points="{p}"/>' for p in rays)
    body = (f'<g mask="url(#m)"><circle cx="{n(c)}" cy="{n(c)}" r="{n(c * 0.36)}" fill="#ffffff" fill-opacity=".6"/>'
            f'<g fill="#ffffff" fill-opacity=".9">{polys}</g></g>')
    return doc(s, s, body, defs)


def slot():
    """Soft disc with a light rim that a target icon stands on."""
    s = 192
    defs = radial("d", [(0, "#ffffff"), (0.7, "#fde3f1"), (1, "#f6c2df")], cx=0.5, cy=0.4, r=0.6)
    body = ('<circle cx="96" cy="100" r="86" fill="#4a1640" fill-opacity=".18"/>'
            '<circle cx="96" cy="94" r="86" fill="url(#d)" stroke="#e48bbd" stroke-width="5"/>')
    return doc(s, s, body, defs)


def plate():
    """Dark see-through pill behind a line of text over the board. 9-slice border
    60 px each side."""
    w, h = 256, 144
    body = ('<rect x="6" y="6" width="244" height="132" rx="60" fill="#2a0d3a" fill-opacity=".72" '
            'stroke="#ffffff" stroke-opacity=".35" stroke-width="4"/>')
    return doc(w, h, body)


def card():
    """Light rounded card with a pink rim, for a player on the friends' board.
    9-slice border 40 px each side."""
    s = 128
    defs = linear("card", [(0, "#ffffff"), (1, "#ffe3f2")])
    body = ('<rect x="6" y="9" width="116" height="114" rx="34" fill="#4a1640" fill-opacity=".2"/>'
            '<rect x="6" y="5" width="116" height="114" rx="34" fill="url(#card)" stroke="#e48bbd" stroke-width="5"/>')
    return doc(s, s, body, defs)


SPRITES = {
    "card": card,
    "panel": panel,
    "ribbon": ribbon,
    "button_green": lambda: button("#b4f58a", "#4cc94a", "#2a9a34", "#1d6e27"),
    "button_orange": lambda: button("#ffd58a", "#ff9a2a", "#e0660c", "#9c4208"),
    "star_gold": lambda: star(True),
    "star_slot": lambda: star(False),
    "burst": burst,
    "slot": slot,
    "plate": plate,
}
