"""Art of the result, pause and booster popups and of the booster bar
(Sprites/UI/Play/...): coin, close and round buttons, the blue, red and purple
pill buttons, the icons of the five in-game and three begin boosters, the
lock, the selected ring, the message bubble, the new-best banner and the small
button icons (video, share, leaderboard, pause, map, replay, shop)."""

import math

from svgkit import doc, linear, n, pts, radial, rounded_polygon, star_points


def button(top, base, dark, lip):
    """Glossy pill like the popups' green button. 9-slice border 72 / 64 px."""
    w, h = 256, 144
    defs = (linear("b", [(0, top), (0.6, base), (1, dark)])
            + linear("g", [(0, "#ffffff", 0.8), (1, "#ffffff", 0.05)]))
    body = ('<rect x="8" y="20" width="240" height="118" rx="58" fill="#2a1040" fill-opacity=".28"/>'
            f'<rect x="8" y="14" width="240" height="118" rx="58" fill="{lip}"/>'
            f'<rect x="8" y="6" width="240" height="114" rx="57" fill="url(#b)" stroke="{lip}" stroke-width="4"/>'
            '<rect x="30" y="14" width="196" height="40" rx="20" fill="url(#g)"/>')
    return doc(w, h, body, defs)


def round_button(top, base, dark, lip):
    """Round glossy button for an icon (close, pause, share)."""
    s = 160
    defs = (radial("b", [(0, top), (0.6, base), (1, dark)], cx=0.4, cy=0.3, r=0.8)
            + linear("g", [(0, "#ffffff", 0.85), (1, "#ffffff", 0)]))
    body = ('<circle cx="80" cy="88" r="70" fill="#2a1040" fill-opacity=".28"/>'
            f'<circle cx="80" cy="84" r="70" fill="{lip}"/>'
            f'<circle cx="80" cy="78" r="68" fill="url(#b)" stroke="{lip}" stroke-width="5"/>'
            '<ellipse cx="80" cy="40" rx="44" ry="20" fill="url(#g)"/>')
    return doc(s, s, body, defs)


def coin():
    s = 128
    defs = (radial("c", [(0, "#fff7b0"), (0.55, "#ffcf2a"), (1, "#e08a00")], cx=0.38, cy=0.32, r=0.8)
            + linear("e", [(0, "#c46a00"), (1, "#8a4500")]))
    body = ('<circle cx="64" cy="70" r="56" fill="url(#e)"/>'
            '<circle cx="64" cy="62" r="56" fill="url(#c)" stroke="#a85a00" stroke-width="5"/>'
            '<circle cx="64" cy="62" r="40" fill="none" stroke="#fff3a0" stroke-width="5" stroke-opacity=".8"/>'
            '<path d="M64 36 L72 54 L92 56 L77 69 L81 89 L64 79 L47 89 L51 69 L36 56 L56 54 Z" '
            'fill="#f0a000" stroke="#a85a00" stroke-width="3" stroke-linejoin="round"/>'
            '<ellipse cx="46" cy="36" rx="14" ry="7" transform="rotate(-35 46 36)" fill="#ffffff" fill-opacity=".8"/>')
    return doc(s, s, body, defs)


def cross():
    """White X with a dark edge, for the close button."""
    s = 128
    d = "M34 34 L94 94 M94 34 L34 94"
    body = (f'<path d="{d}" stroke="#7a0f38" stroke-width="30" stroke-linecap="round"/>'
            f'<path d="{d}" stroke="#ffffff" stroke-width="18" stroke-linecap="round"/>')
    return doc(s, s, body)


def icon(body, s=128):
    return doc(s, s, body)


OUT = 'stroke="#3a1450" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'


def hammer():
    head = rounded_polygon([(22, 26), (100, 26), (100, 62), (22, 62)], 10)
    return icon(
        '<g transform="rotate(-35 64 64)">'
        f'<rect x="56" y="52" width="16" height="66" rx="6" fill="#c27a3a" {OUT}/>'
        f'<path d="{head}" fill="#b9c6d8" {OUT}/>'
        '<rect x="28" y="32" width="66" height="10" rx="5" fill="#ffffff" fill-opacity=".7"/>'
        f'<rect x="14" y="30" width="14" height="28" rx="4" fill="#ff5a8a" {OUT}/>'
        f'<rect x="100" y="30" width="14" height="28" rx="4" fill="#ff5a8a" {OUT}/></g>')


def arrows(vertical):
    shaft = "M18 64 L110 64"
    heads = "M34 46 L16 64 L34 82 M94 46 L112 64 L94 82"
    rot = ' transform="rotate(90 64 64)"' if vertical else ""
    return icon(
        f'<g{rot}>'
        f'<path d="{shaft} {heads}" fill="none" stroke="#3a1450" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="{shaft} {heads}" fill="none" stroke="#ffd23a" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
        '<circle cx="64" cy="64" r="18" fill="#ff5a8a" stroke="#3a1450" stroke-width="6"/>'
        '<circle cx="58" cy="58" r="5" fill="#ffffff"/></g>')


def rainbow_ball():
    colours = ["#f23b50", "#ff8d1f", "#ffd21c", "#3fc24c", "#3b8cff", "#a453e6"]
    parts = []
    for k, c in enumerate(colours):
        a0 = math.radians(k * 60 - 90)
        a1 = math.radians(k * 60 - 30)
        p = [(64, 64), (64 + 50 * math.cos(a0), 64 + 50 * math.sin(a0)), (64 + 50 * math.cos(a1), 64 + 50 * math.sin(a1))]
        parts.append(f'<path d="M{n(p[0][0])} {n(p[0][1])} L{n(p[1][0])} {n(p[1][1])} '
                     f'A50 50 0 0 1 {n(p[2][0])} {n(p[2][1])} Z" fill="{c}"/>')
    return icon('<circle cx="64" cy="68" r="52" fill="#2a1040" fill-opacity=".3"/>' + "".join(parts)
                + '<circle cx="64" cy="64" r="50" fill="none" stroke="#3a1450" stroke-width="6"/>'
                '<circle cx="64" cy="64" r="16" fill="#ffffff" stroke="#3a1450" stroke-width="4"/>'
                '<ellipse cx="46" cy="40" rx="14" ry="8" transform="rotate(-35 46 40)" fill="#ffffff" fill-opacity=".75"/>')


def oven():
    """An oven mitt over two curved swap arrows."""
    return icon(
        '<path d="M30 54 A36 36 0 0 1 92 40" fill="none" stroke="#3a1450" stroke-width="20" stroke-linecap="round"/>'
        '<path d="M30 54 A36 36 0 0 1 92 40" fill="none" stroke="#7fe0ff" stroke-width="10" stroke-linecap="round"/>'
        '<path d="M98 74 A36 36 0 0 1 36 88" fill="none" stroke="#3a1450" stroke-width="20" stroke-linecap="round"/>'
        '<path d="M98 74 A36 36 0 0 1 36 88" fill="none" stroke="#7fe0ff" stroke-width="10" stroke-linecap="round"/>'
        f'<path d="M82 22 L104 40 L80 52 Z" fill="#7fe0ff" {OUT}/>'
        f'<path d="M46 106 L24 88 L48 76 Z" fill="#7fe0ff" {OUT}/>'
        f'<rect x="44" y="44" width="40" height="40" rx="10" fill="#ff8d1f" {OUT}/>'
        '<rect x="52" y="52" width="24" height="9" rx="4" fill="#ffffff" fill-opacity=".7"/>')


def plus_moves():
    return icon(
        '<circle cx="64" cy="68" r="54" fill="#2a1040" fill-opacity=".3"/>'
        '<circle cx="64" cy="64" r="54" fill="#3b8cff" stroke="#123a8a" stroke-width="6"/>'
        '<circle cx="64" cy="64" r="42" fill="none" stroke="#a8dcff" stroke-width="4"/>'
        '<text x="64" y="84" font-family="DejaVu Sans" font-weight="bold" font-size="54" text-anchor="middle" '
        'fill="#ffffff" stroke="#123a8a" stroke-width="3">+5</text>')


def bomb():
    return icon(
        '<circle cx="60" cy="74" r="44" fill="#2a1040" fill-opacity=".3"/>'
        '<circle cx="58" cy="70" r="42" fill="#4a3a6a" stroke="#1e1230" stroke-width="6"/>'
        '<ellipse cx="42" cy="54" rx="12" ry="7" transform="rotate(-35 42 54)" fill="#ffffff" fill-opacity=".6"/>'
        '<rect x="76" y="24" width="20" height="20" rx="4" transform="rotate(40 86 34)" fill="#8a7aa8" stroke="#1e1230" stroke-width="5"/>'
        '<path d="M92 26 Q100 12 112 14" fill="none" stroke="#c27a3a" stroke-width="6" stroke-linecap="round"/>'
        + "".join(f'<path d="M112 14 L{n(112 + 12 * math.cos(math.radians(a)))} {n(14 + 12 * math.sin(math.radians(a)))}" '
                  'stroke="#ffd23a" stroke-width="5" stroke-linecap="round"/>' for a in range(0, 360, 60)))


def lock():
    return icon(
        '<path d="M40 58 V42 A24 24 0 0 1 88 42 V58" fill="none" stroke="#3a1450" stroke-width="20"/>'
        '<path d="M40 58 V42 A24 24 0 0 1 88 42 V58" fill="none" stroke="#c8c2dc" stroke-width="10"/>'
        f'<rect x="26" y="56" width="76" height="60" rx="14" fill="#ffc12a" {OUT}/>'
        '<circle cx="64" cy="80" r="9" fill="#3a1450"/><rect x="60" y="84" width="8" height="18" rx="3" fill="#3a1450"/>'
        '<rect x="34" y="62" width="60" height="10" rx="5" fill="#ffffff" fill-opacity=".55"/>')


def slot_button():
    """The booster bar's round button base: a candy disc."""
    s = 192
    defs = (radial("d", [(0, "#ffffff"), (0.65, "#ffe0f0"), (1, "#f6a8d2")], cx=0.5, cy=0.35, r=0.7))
    body = ('<circle cx="96" cy="104" r="84" fill="#2a1040" fill-opacity=".3"/>'
            '<circle cx="96" cy="96" r="84" fill="url(#d)" stroke="#b8327c" stroke-width="7"/>'
            '<circle cx="96" cy="96" r="70" fill="none" stroke="#ffffff" stroke-width="4" stroke-opacity=".8"/>')
    return doc(s, s, body, defs)


def selected_ring():
    s = 192
    body = ''.join(f'<circle cx="96" cy="96" r="{r}" fill="none" stroke="{c}" stroke-width="{w}"/>'
                   for r, c, w in ((88, "#fff06a", 10), (80, "#ff8a1e", 5)))
    return doc(s, s, body)


def badge():
    """Small round plate that carries a stock number or a plus."""
    s = 96
    body = ('<circle cx="48" cy="52" r="40" fill="#2a1040" fill-opacity=".3"/>'
            '<circle cx="48" cy="48" r="40" fill="#f23d78" stroke="#7a0f38" stroke-width="6"/>'
            '<ellipse cx="38" cy="30" rx="14" ry="6" fill="#ffffff" fill-opacity=".5"/>')
    return doc(s, s, body)


def bubble():
    """Message bubble with a tail pointing down. 9-slice border 60 px left/right/top, 80 px bottom."""
    w, h = 256, 200
    d = ("M40 10 H216 A30 30 0 0 1 246 40 V120 A30 30 0 0 1 216 150 H148 L128 190 L108 150 H40 "
         "A30 30 0 0 1 10 120 V40 A30 30 0 0 1 40 10 Z")
    return doc(w, h, f'<path d="{d}" fill="#fffaf3" stroke="#b8327c" stroke-width="6" stroke-linejoin="round"/>')


def bubble_up():
    """The message bubble with its tail pointing up, for a bubble below what it points at.
    9-slice border 60 px left/right/bottom, 80 px top."""
    w, h = 256, 200
    d = ("M40 190 H216 A30 30 0 0 0 246 160 V80 A30 30 0 0 0 216 50 H148 L128 10 L108 50 H40 "
         "A30 30 0 0 0 10 80 V160 A30 30 0 0 0 40 190 Z")
    return doc(w, h, f'<path d="{d}" fill="#fffaf3" stroke="#b8327c" stroke-width="6" stroke-linejoin="round"/>')


def bubble_plain():
    """The message bubble without a tail, for one that stands away from what it speaks of.
    9-slice border 60 px all round."""
    w, h = 256, 200
    d = ("M40 10 H216 A30 30 0 0 1 246 40 V160 A30 30 0 0 1 216 190 H40 "
         "A30 30 0 0 1 10 160 V40 A30 30 0 0 1 40 10 Z")
    return doc(w, h, f'<path d="{d}" fill="#fffaf3" stroke="#b8327c" stroke-width="6" stroke-linejoin="round"/>')


def banner():
    """The new-best ribbon: a short tilted gold band."""
    w, h = 320, 110
    defs = linear("g", [(0, "#fff3a0"), (0.5, "#ffcf2a"), (1, "#e08a00")])
    d = rounded_polygon([(20, 14), (300, 14), (284, 55), (300, 96), (20, 96), (36, 55)], 8)
    return doc(w, h, f'<path d="{d}" fill="url(#g)" stroke="#a85200" stroke-width="6" stroke-linejoin="round"/>', defs)


def play_icon():
    return icon(f'<path d="{rounded_polygon([(40, 26), (104, 64), (40, 102)], 10)}" fill="#ffffff" {OUT}/>')


def share_icon():
    dots = [(36, 64), (92, 34), (92, 94)]
    return icon('<path d="M36 64 L92 34 M36 64 L92 94" stroke="#3a1450" stroke-width="18" stroke-linecap="round"/>'
                '<path d="M36 64 L92 34 M36 64 L92 94" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="17" fill="#ffffff" {OUT}/>' for x, y in dots))


def leaderboard_icon():
    bars = [(20, 60, 28), (50, 30, 28), (80, 76, 28)]
    return icon("".join(f'<rect x="{x}" y="{y}" width="{w}" height="{110 - y}" rx="5" fill="#ffffff" {OUT}/>'
                        for x, y, w in bars)
                + f'<path d="{rounded_polygon(star_points(64, 16, 14, 6), 2)}" fill="#ffd23a" stroke="#3a1450" stroke-width="3"/>')


def pause_icon():
    return icon(f'<rect x="34" y="28" width="22" height="72" rx="8" fill="#ffffff" {OUT}/>'
                f'<rect x="72" y="28" width="22" height="72" rx="8" fill="#ffffff" {OUT}/>')


def map_icon():
    d = pts([(16, 30), (48, 18), (80, 30), (112, 18), (112, 98), (80, 110), (48, 98), (16, 110)])
    return icon(f'<polygon points="{d}" fill="#fff3c8" {OUT}/>'
                '<path d="M48 18 V98 M80 30 V110" stroke="#3a1450" stroke-width="5"/>'
                '<path d="M28 80 Q50 50 70 70 T100 44" fill="none" stroke="#f23d78" stroke-width="6" stroke-dasharray="8 7"/>')


def replay_icon():
    return icon('<path d="M96 64 A32 32 0 1 1 80 36" fill="none" stroke="#3a1450" stroke-width="22" stroke-linecap="round"/>'
                '<path d="M96 64 A32 32 0 1 1 80 36" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>'
                f'<path d="{rounded_polygon([(70, 14), (104, 34), (72, 54)], 5)}" fill="#ffffff" {OUT}/>')


def cart_icon():
    return icon(f'<path d="M14 28 H32 L44 84 H98 L110 42 H38" fill="none" stroke="#3a1450" stroke-width="18" stroke-linejoin="round" stroke-linecap="round"/>'
                '<path d="M14 28 H32 L44 84 H98 L110 42 H38" fill="none" stroke="#ffffff" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"/>'
                f'<circle cx="50" cy="104" r="11" fill="#ffffff" {OUT}/><circle cx="92" cy="104" r="11" fill="#ffffff" {OUT}/>')


def rocket():
    """The row and column boosters' firework, pointing right."""
    w, h = 192, 96
    defs = linear("f", [(0, "#ffd23a", 0), (1, "#ff8a1e")], x2=1, y2=0)
    body = ('<path d="M0 48 L70 26 L70 70 Z" fill="url(#f)"/>'
            f'<path d="{rounded_polygon([(60, 30), (150, 30), (184, 48), (150, 66), (60, 66)], 8)}" fill="#f23d78" {OUT}/>'
            '<rect x="72" y="36" width="70" height="8" rx="4" fill="#ffffff" fill-opacity=".6"/>'
            f'<path d="M70 30 L54 12 L92 30 Z M70 66 L54 84 L92 66 Z" fill="#3b8cff" {OUT}/>')
    return doc(w, h, body, defs)


def hand():
    """The tutorial's pointing glove, finger up and to the left, for pointing at
    a sweet or a button from below right."""
    s = 160
    body = ('<g transform="rotate(-30 80 80)">'
            '<rect x="62" y="10" width="30" height="78" rx="15" fill="#2a1040" fill-opacity=".25" '
            'transform="translate(4 6)"/>'
            '<path d="M40 150 C30 120 34 96 48 84 L62 78 L62 24 C62 12 92 12 92 24 L92 70 C104 62 118 66 120 76 '
            'C132 72 144 80 142 92 C150 92 156 104 152 116 C148 136 134 150 116 152 Z" '
            'fill="#ffffff" stroke="#4a1c6a" stroke-width="6" stroke-linejoin="round"/>'
            '<path d="M92 72 L92 96 M120 78 L118 100" stroke="#4a1c6a" stroke-width="5" stroke-linecap="round"/>'
            '<rect x="36" y="140" width="84" height="18" rx="8" fill="#f2559f" stroke="#4a1c6a" stroke-width="5"/>'
            '<ellipse cx="74" cy="26" rx="7" ry="4" fill="#ffffff" fill-opacity=".9"/>'
            '</g>')
    return doc(s, s, body)


def focus_ring():
    """A glowing frame around what the tutorial points at. 9-slice border 48 px."""
    s = 128
    body = ('<rect x="6" y="6" width="116" height="116" rx="30" fill="none" stroke="#fff3a0" '
            'stroke-opacity=".45" stroke-width="12"/>'
            '<rect x="10" y="10" width="108" height="108" rx="26" fill="none" stroke="#ffd23a" stroke-width="6"/>')
    return doc(s, s, body)


def plain():
    """A white square: flat panes tinted by their colour (the tutorial's mask)."""
    return doc(32, 32, '<rect width="32" height="32" fill="#ffffff"/>')


SPRITES = {
    "plain": plain,
    "hand": hand,
    "focus_ring": focus_ring,
    "button_blue": lambda: button("#a8dcff", "#3b8cff", "#1d52c4", "#123a8a"),
    "button_red": lambda: button("#ffa8b0", "#f23b50", "#b6142e", "#7a0a1e"),
    "button_purple": lambda: button("#e6bcff", "#a453e6", "#6b25b0", "#45157a"),
    "round_pink": lambda: round_button("#ffb0d8", "#f2559f", "#c22f7d", "#8a1c5c"),
    "round_blue": lambda: round_button("#a8dcff", "#3b8cff", "#1d52c4", "#123a8a"),
    "round_green": lambda: round_button("#b4f58a", "#4cc94a", "#2a9a34", "#1d6e27"),
    "coin": coin,
    "cross": cross,
    "hammer": hammer,
    "row": lambda: arrows(False),
    "column": lambda: arrows(True),
    "rainbow": rainbow_ball,
    "oven": oven,
    "plus_moves": plus_moves,
    "bomb": bomb,
    "lock": lock,
    "slot_button": slot_button,
    "selected": selected_ring,
    "badge": badge,
    "bubble": bubble,
    "bubble_up": bubble_up,
    "bubble_plain": bubble_plain,
    "banner": banner,
    "icon_video": play_icon,
    "icon_share": share_icon,
    "icon_leaderboard": leaderboard_icon,
    "icon_pause": pause_icon,
    "icon_map": map_icon,
    "icon_replay": replay_icon,
    "icon_shop": cart_icon,
    "rocket": rocket,
}
