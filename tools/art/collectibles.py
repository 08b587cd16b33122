"""The twenty collectible objects. Each is drawn in the 128-px cell box, fills
about 88% of it and casts the same soft shadow as the cookies."""

import math

from svgkit import CELL, SHAPES, doc, linear, n, pts, radial

SHADOW = ('<filter id="s" x="-10%" y="-10%" width="120%" height="125%">'
          '<feFlood flood-color="#2a1040" flood-opacity=".22"/>'
          '<feComposite in2="SourceAlpha" operator="in"/><feOffset dy="5"/>'
          '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def g(gid, light, base, dark, **kw):
    return radial(gid, [(0, light), (0.55, base), (1, dark)], **kw)


def outlined(shapes, fill, outline, width=7, extra=""):
    """Draw the shapes twice: a wider dark copy behind gives one outline round their union."""
    return (f'<g fill="{outline}" stroke="{outline}" stroke-width="{width}" stroke-linejoin="round" {extra}>{shapes}</g>'
            f'<g fill="{fill}" {extra}>{shapes}</g>')


def shine(cx, cy, rx, ry, rot=-30, opacity=0.7):
    return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" transform="rotate({rot} {n(cx)} {n(cy)})" '
            f'fill="#ffffff" fill-opacity="{n(opacity)}"/>')


GOLD = ("#fff3a8", "#f6c22c", "#b47a08", "#7a5204")
RED = ("#ffa0a8", "#ec2c44", "#a80e26", "#6e0818")
GREEN = ("#d6f78c", "#7ccb2e", "#3e8a12", "#27590a")


def cherry():
    defs = g("r", *RED[:3]) + linear("l", [(0, GREEN[0]), (1, GREEN[2])])
    body = ('<g fill="none" stroke="#3b5e14" stroke-width="9" stroke-linecap="round">'
            '<path d="M42 84Q48 48 72 22"/><path d="M88 80Q80 48 72 22"/></g>'
            '<g fill="none" stroke="#7fb534" stroke-width="4" stroke-linecap="round">'
            '<path d="M42 84Q48 48 72 22"/><path d="M88 80Q80 48 72 22"/></g>'
            f'<path d="M72 24Q90 6 112 18Q94 36 72 24Z" fill="url(#l)" stroke="{GREEN[3]}" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M76 23Q92 18 106 19" fill="none" stroke="#ffffff" stroke-opacity=".5" stroke-width="2"/>'
            + outlined('<circle cx="40" cy="88" r="25"/><circle cx="88" cy="84" r="25"/>', "url(#r)", RED[3], 7)
            + shine(31, 78, 8, 5) + shine(79, 74, 8, 5))
    return defs, body


def acorn():
    defs = (g("nut", "#f6cf95", "#d08f48", "#8e5420") + g("cap", "#b47a44", "#7a4a20", "#4a2a0e")
            + '<clipPath id="cc"><path d="M20 62Q20 26 64 24Q108 26 108 62Q64 74 20 62Z"/></clipPath>')
    hatch = "".join(f'<line x1="{x}" y1="10" x2="{x + 40}" y2="80"/><line x1="{x + 40}" y1="10" x2="{x}" y2="80"/>'
                    for x in range(0, 120, 14))
    body = (outlined('<path d="M28 58Q28 100 64 120Q100 100 100 58Z"/>', "url(#nut)", "#5e3212", 7)
            + shine(44, 78, 7, 14, 15, 0.5)
            + '<path d="M64 8Q66 18 63 28" fill="none" stroke="#4a2a0e" stroke-width="10" stroke-linecap="round"/>'
            + '<path d="M64 8Q66 18 63 28" fill="none" stroke="#8a5a2c" stroke-width="4" stroke-linecap="round"/>'
            + outlined('<path d="M20 62Q20 26 64 24Q108 26 108 62Q64 74 20 62Z"/>', "url(#cap)", "#3a1e08", 7)
            + f'<g clip-path="url(#cc)" stroke="#3a1e08" stroke-opacity=".45" stroke-width="2.5">{hatch}</g>'
            + shine(44, 36, 14, 6, -15, 0.35))
    return defs, body


def key():
    defs = g("k", *GOLD[:3], cx=0.4, cy=0.3, r=0.9)
    shapes = ('<path fill-rule="evenodd" d="M64 2A24 24 0 1 1 63.99 2ZM64 16A10 10 0 1 0 64.01 16Z"/>'
              '<rect x="57" y="44" width="14" height="78" rx="4"/>'
              '<rect x="68" y="92" width="18" height="10" rx="3"/><rect x="68" y="108" width="14" height="12" rx="3"/>')
    body = (f'<g transform="rotate(-40 64 64)">{outlined(shapes, "url(#k)", GOLD[3], 7)}'
            '<rect x="60" y="50" width="4" height="64" rx="2" fill="#ffffff" fill-opacity=".5"/>'
            + shine(52, 14, 8, 4, -30, 0.8) + '</g>')
    return defs, body


def crown():
    defs = g("c", *GOLD[:3], cx=0.4, cy=0.25, r=0.9)
    top = pts([(16, 100), (10, 42), (38, 68), (64, 26), (90, 68), (118, 42), (112, 100)])
    shapes = (f'<polygon points="{top}"/><rect x="12" y="90" width="104" height="24" rx="7"/>'
              '<circle cx="10" cy="40" r="7"/><circle cx="64" cy="22" r="8"/><circle cx="118" cy="40" r="7"/>')
    body = (outlined(shapes, "url(#c)", GOLD[3], 7)
            + '<rect x="18" y="94" width="92" height="4" rx="2" fill="#ffffff" fill-opacity=".55"/>'
            + '<circle cx="38" cy="102" r="6.5" fill="#ec2c44" stroke="#6e0818" stroke-width="2"/>'
            + '<circle cx="64" cy="102" r="7.5" fill="#3b8cff" stroke="#123a8a" stroke-width="2"/>'
            + '<circle cx="90" cy="102" r="6.5" fill="#3fc24c" stroke="#125c26" stroke-width="2"/>'
            + '<polygon points="64,52 72,66 64,80 56,66" fill="#ec2c44" stroke="#6e0818" stroke-width="2"/>'
            + shine(62, 19, 4, 2.5) + shine(36, 80, 4, 10, 20, 0.4))
    return defs, body


def apple():
    defs = g("a", *GREEN[:3]) + linear("l", [(0, "#b6ea6a"), (1, "#3e8a12")])
    body = ('<path d="M64 42Q60 24 70 10" fill="none" stroke="#4a2a0e" stroke-width="9" stroke-linecap="round"/>'
            '<path d="M64 42Q60 24 70 10" fill="none" stroke="#8a5a2c" stroke-width="4" stroke-linecap="round"/>'
            + outlined('<path d="M64 40C44 26 12 32 14 68C16 102 44 122 64 112C84 122 112 102 114 68C116 32 84 26 64 40Z"/>',
                       "url(#a)", GREEN[3], 7)
            + f'<path d="M70 26Q86 6 108 14Q94 34 70 26Z" fill="url(#l)" stroke="{GREEN[3]}" stroke-width="3.5" stroke-linejoin="round"/>'
            + shine(36, 56, 9, 15, 20, 0.55))
    return defs, body


def bell():
    defs = g("b", *GOLD[:3], cx=0.35, cy=0.3, r=0.9)
    shapes = ('<path d="M64 16C38 16 32 40 32 62C32 84 24 92 14 98H114C104 92 96 84 96 62C96 40 90 16 64 16Z"/>'
              '<rect x="10" y="92" width="108" height="14" rx="7"/><circle cx="64" cy="110" r="10"/>'
              '<circle cx="64" cy="12" r="7"/>')
    body = (outlined(shapes, "url(#b)", GOLD[3], 7)
            + '<path d="M26 86H102" stroke="#b47a08" stroke-width="3" stroke-opacity=".6"/>'
            + shine(48, 44, 7, 18, 15, 0.6))
    return defs, body


def mushroom():
    defs = (g("cap", "#ff9a8a", "#e8322c", "#9c0e10", cx=0.4, cy=0.25, r=0.9)
            + linear("stem", [(0, "#fff8ea"), (1, "#e8d2ae")], x1=0, y1=0, x2=1, y2=0))
    body = (outlined('<path d="M42 66C40 90 38 110 48 118H80C90 110 88 90 86 66Z"/>', "url(#stem)", "#8a6a40", 7)
            + outlined('<path d="M8 66C8 26 40 10 64 10C88 10 120 26 120 66C96 76 32 76 8 66Z"/>', "url(#cap)", "#6e0a0a", 7)
            + '<g fill="#ffffff"><ellipse cx="40" cy="38" rx="10" ry="8"/><ellipse cx="78" cy="28" rx="12" ry="8"/>'
            '<ellipse cx="100" cy="52" rx="8" ry="7"/><ellipse cx="60" cy="56" rx="9" ry="6"/><ellipse cx="22" cy="58" rx="6" ry="5"/></g>'
            + '<circle cx="56" cy="92" r="3" fill="#c9aa7a"/><circle cx="72" cy="102" r="2.5" fill="#c9aa7a"/>')
    return defs, body


def gift():
    defs = (g("box", "#9fd0ff", "#3b8cff", "#1d52c4", cx=0.3, cy=0.2, r=1)
            + g("rib", "#ffd0e8", "#ff5fae", "#c41e74"))
    body = (outlined('<rect x="18" y="54" width="92" height="64" rx="6"/>', "url(#box)", "#123a8a", 7)
            + outlined('<rect x="10" y="40" width="108" height="22" rx="6"/>', "url(#box)", "#123a8a", 7)
            + '<rect x="56" y="40" width="16" height="78" fill="url(#rib)" stroke="#8e1050" stroke-width="2.5"/>'
            + outlined('<ellipse cx="44" cy="28" rx="20" ry="12" transform="rotate(20 44 28)"/>'
                       '<ellipse cx="84" cy="28" rx="20" ry="12" transform="rotate(-20 84 28)"/>'
                       '<circle cx="64" cy="36" r="9"/>', "url(#rib)", "#8e1050", 6)
            + '<rect x="16" y="43" width="38" height="4" rx="2" fill="#ffffff" fill-opacity=".6"/>'
            + shine(44, 24, 8, 4, 20, 0.6))
    return defs, body


def ring():
    defs = (g("band", *GOLD[:3], cx=0.3, cy=0.3, r=0.9)
            + g("dia", "#ffffff", "#8fe0ff", "#2a8ec4", cx=0.35, cy=0.25, r=0.9))
    body = (outlined('<path fill-rule="evenodd" d="M64 38A42 42 0 1 1 63.99 38ZM64 52A28 28 0 1 0 64.01 52Z"/>',
                     "url(#band)", GOLD[3], 7)
            + shine(34, 66, 5, 14, 25, 0.55)
            + outlined(f'<polygon points="{pts([(42, 16), (86, 16), (100, 32), (64, 64), (28, 32)])}"/>',
                       "url(#dia)", "#1a5a8a", 6)
            + '<g fill="none" stroke="#ffffff" stroke-opacity=".7" stroke-width="2">'
            f'<polyline points="{pts([(28, 32), (100, 32)])}"/>'
            f'<polyline points="{pts([(42, 16), (52, 32), (64, 64), (76, 32), (86, 16)])}"/></g>'
            + shine(48, 22, 6, 3, -20, 0.9))
    return defs, body


def cupcake():
    defs = (linear("cup", [(0, "#7ee0d0"), (1, "#2fa89a")], x1=0, y1=0, x2=1, y2=0)
            + g("fr", "#ffffff", "#ffc6e2", "#f08cbc", cx=0.4, cy=0.3, r=0.9)
            + g("ch", *RED[:3]))
    body = (outlined(f'<polygon points="{pts([(22, 72), (106, 72), (94, 120), (34, 120)])}"/>', "url(#cup)", "#1a6a60", 7)
            + '<g stroke="#ffffff" stroke-opacity=".5" stroke-width="4">'
            '<line x1="40" y1="76" x2="44" y2="116"/><line x1="56" y1="76" x2="57" y2="116"/>'
            '<line x1="72" y1="76" x2="71" y2="116"/><line x1="88" y1="76" x2="84" y2="116"/></g>'
            + outlined('<ellipse cx="64" cy="72" rx="48" ry="14"/><ellipse cx="64" cy="56" rx="38" ry="15"/>'
                       '<ellipse cx="64" cy="40" rx="26" ry="13"/>', "url(#fr)", "#b04a80", 6)
            + '<g fill="none" stroke="#f08cbc" stroke-width="3" stroke-linecap="round">'
            '<path d="M28 74Q64 86 100 74"/><path d="M34 58Q64 70 94 58"/><path d="M44 42Q64 52 84 42"/></g>'
            + outlined('<circle cx="64" cy="22" r="11"/>', "url(#ch)", RED[3], 5)
            + '<path d="M66 12Q70 4 78 2" fill="none" stroke="#3b5e14" stroke-width="3" stroke-linecap="round"/>'
            + shine(60, 18, 3.5, 2.5))
    return defs, body


def ice_cream():
    defs = (linear("cone", [(0, "#f6d08a"), (1, "#c98a3a")])
            + g("pink", "#ffe0ee", "#ff8ec4", "#d24a8a") + g("mint", "#e8fff4", "#8ee8c4", "#2fae82")
            + '<clipPath id="cc"><polygon points="34,66 94,66 64,124"/></clipPath>')
    grid = "".join(f'<line x1="{x}" y1="60" x2="{x + 60}" y2="124"/><line x1="{x + 60}" y1="60" x2="{x}" y2="124"/>'
                   for x in range(-10, 110, 12))
    body = (outlined('<polygon points="34,66 94,66 64,124"/>', "url(#cone)", "#7a4a14", 7)
            + f'<g clip-path="url(#cc)" stroke="#a8651e" stroke-width="2.5" stroke-opacity=".7">{grid}</g>'
            + outlined('<circle cx="64" cy="62" r="30"/>', "url(#pink)", "#9a2a5e", 7)
            + outlined('<circle cx="64" cy="32" r="24"/>', "url(#mint)", "#1a7050", 7)
            + '<g stroke-width="3.5" stroke-linecap="round">'
            '<line x1="50" y1="58" x2="56" y2="62" stroke="#ffd21c"/><line x1="76" y1="70" x2="80" y2="64" stroke="#3b8cff"/>'
            '<line x1="66" y1="80" x2="72" y2="82" stroke="#ffffff"/></g>'
            + shine(52, 22, 7, 4) + shine(48, 50, 8, 4))
    return defs, body


def lollipop():
    defs = g("pop", "#ffd6ea", "#ff5fae", "#c41e74", cx=0.4, cy=0.3, r=0.9)
    spiral = []
    for i in range(0, 361 * 3, 12):
        a = math.radians(i)
        r = 2 + 33 * i / (360 * 3)
        spiral.append((64 + r * math.cos(a), 46 + r * math.sin(a)))
    body = ('<rect x="58" y="70" width="12" height="54" rx="5" fill="#5d5582"/>'
            '<rect x="60.5" y="70" width="7" height="51.5" rx="3.5" fill="#ffffff"/>'
            + outlined('<circle cx="64" cy="46" r="40"/>', "url(#pop)", "#7a0e48", 7)
            + f'<polyline points="{pts(spiral)}" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" '
            'stroke-linejoin="round" stroke-opacity=".9"/>'
            + shine(46, 26, 10, 5, -30, 0.6))
    return defs, body


def candy_cane():
    d = "M84 104V46A24 24 0 0 0 36 46V58"
    body = (f'<path d="{d}" fill="none" stroke="#6e0818" stroke-width="33" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="26" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="#ec2c44" stroke-width="26" stroke-dasharray="11 11"/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity=".45" stroke-width="5" transform="translate(-5 0)"/>')
    return "", body


def donut():
    defs = (g("dough", "#f6cf95", "#d89a52", "#9a5c22", cx=0.4, cy=0.3, r=0.9)
            + g("glaze", "#ffe6f2", "#ff8ec4", "#d8508e", cx=0.4, cy=0.3, r=0.9))
    glaze = ("M64 24C80 22 92 28 100 38C108 44 112 56 106 66C112 78 104 92 94 96C88 106 74 110 64 104"
             "C54 110 38 106 32 96C22 92 16 78 22 66C16 56 20 44 28 38C36 28 48 22 64 24Z"
             "M64 52A14 12 0 1 0 64.01 52Z")
    sprinkles = [((44, 40), 30, "#ffffff"), ((84, 38), -40, "#ffd21c"), ((98, 62), 70, "#3b8cff"),
                 ((86, 88), 20, "#3fc24c"), ((56, 94), -60, "#ffffff"), ((34, 76), 50, "#a453e6"),
                 ((30, 56), -20, "#ffd21c"), ((64, 34), 80, "#3fc24c"), ((74, 96), 10, "#3b8cff")]
    body = (outlined('<path fill-rule="evenodd" d="M64 14A52 48 0 1 1 63.99 14ZM64 50A16 14 0 1 0 64.01 50Z"/>',
                     "url(#dough)", "#6a3a12", 7)
            + f'<path fill-rule="evenodd" d="{glaze}" fill="url(#glaze)" stroke="#b03a76" stroke-width="2.5"/>'
            + "".join(f'<rect x="{x - 6}" y="{y - 2.2}" width="12" height="4.4" rx="2.2" fill="{c}" '
                      f'transform="rotate({r} {x} {y})"/>' for (x, y), r, c in sprinkles)
            + shine(44, 30, 10, 4, -20, 0.6))
    return defs, body


def strawberry():
    defs = g("s", "#ff9a9a", "#ec2c3c", "#a00e1e", cx=0.4, cy=0.3, r=0.9) + linear("l", [(0, "#9ee05a"), (1, "#2e7a10")])
    seeds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="2.2" ry="3.4" fill="#ffe27a"/>'
                    for x, y in [(40, 52), (64, 50), (88, 52), (30, 70), (52, 68), (76, 68), (98, 70),
                                 (42, 86), (64, 86), (86, 86), (54, 102), (74, 102)])
    leaves = pts([(64, 40), (40, 26), (52, 24), (44, 10), (60, 20), (64, 6), (68, 20), (84, 10), (76, 24), (88, 26)])
    body = (outlined('<path d="M64 120C30 102 14 72 18 50C22 32 44 30 64 36C84 30 106 32 110 50C114 72 98 102 64 120Z"/>',
                     "url(#s)", "#6e0818", 7)
            + seeds
            + f'<polygon points="{leaves}" fill="url(#l)" stroke="#1e5008" stroke-width="3.5" stroke-linejoin="round"/>'
            + shine(36, 58, 6, 12, 25, 0.5))
    return defs, body


def moon():
    # crescent: a disc minus an offset disc
    (ax, ay, ar), (bx, by, br) = (58, 66, 52), (88, 50, 44)
    dx, dy = bx - ax, by - ay
    d = math.hypot(dx, dy)
    a = (ar * ar - br * br + d * d) / (2 * d)
    h = math.sqrt(ar * ar - a * a)
    mx, my = ax + a * dx / d, ay + a * dy / d
    p1 = (mx + h * dy / d, my - h * dx / d)
    p2 = (mx - h * dy / d, my + h * dx / d)
    path = (f"M{n(p1[0])} {n(p1[1])}A{ar} {ar} 0 1 0 {n(p2[0])} {n(p2[1])}"
            f"A{br} {br} 0 0 1 {n(p1[0])} {n(p1[1])}Z")
    defs = g("m", "#fffbe0", "#ffe066", "#d9a000", cx=0.3, cy=0.4, r=0.9)
    body = (outlined(f'<path d="{path}"/>', "url(#m)", "#8a6400", 7)
            + '<circle cx="34" cy="72" r="5" fill="#e8b820" fill-opacity=".6"/>'
            '<circle cx="46" cy="96" r="3.5" fill="#e8b820" fill-opacity=".6"/>'
            + shine(28, 54, 5, 14, 10, 0.6)
            + '<polygon points="100,84 104,94 114,96 104,100 100,110 96,100 86,96 96,94" fill="#fff3a8" stroke="#b47a08" stroke-width="2" stroke-linejoin="round"/>')
    return defs, body


def clover():
    defs = g("c", "#c8f590", "#4cba36", "#1f7a1a", cx=0.4, cy=0.3, r=0.9)
    leaf = SHAPES["red"]
    leaves = "".join(f'<path transform="rotate({45 + 90 * k} 64 60) translate(64 60) scale(.47) translate(-64 -116)" d="{leaf}"/>'
                     for k in range(4))
    body = ('<path d="M66 66Q74 96 96 118" fill="none" stroke="#1a5a10" stroke-width="12" stroke-linecap="round"/>'
            '<path d="M66 66Q74 96 96 118" fill="none" stroke="#5cb83a" stroke-width="5" stroke-linecap="round"/>'
            + outlined(leaves, "url(#c)", "#15500e", 7)
            + '<g stroke="#ffffff" stroke-opacity=".45" stroke-width="3" stroke-linecap="round">'
            '<line x1="64" y1="60" x2="44" y2="40"/><line x1="64" y1="60" x2="84" y2="40"/>'
            '<line x1="64" y1="60" x2="44" y2="80"/><line x1="64" y1="60" x2="84" y2="80"/></g>')
    return defs, body


def balloon():
    defs = g("b", "#ffd6f2", "#ff5fc8", "#b4168a", cx=0.35, cy=0.3, r=0.9)
    body = ('<path d="M64 98Q54 108 66 114T62 126" fill="none" stroke="#5d5582" stroke-width="3" stroke-linecap="round"/>'
            + outlined('<ellipse cx="64" cy="52" rx="40" ry="46"/><polygon points="64,94 72,104 56,104"/>',
                       "url(#b)", "#7a0a5e", 7)
            + shine(46, 32, 9, 16, 30, 0.7) + shine(82, 76, 3, 6, 30, 0.35))
    return defs, body


def horseshoe():
    defs = ('<linearGradient id="h" gradientUnits="userSpaceOnUse" x1="20" y1="20" x2="108" y2="110">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset=".45" stop-color="#b8c0dc"/>'
            '<stop offset="1" stop-color="#66709a"/></linearGradient>')
    d = "M32 112V60A32 32 0 0 1 96 60V112"
    holes = "".join(f'<circle cx="{n(64 + 32 * math.cos(math.radians(a)))}" cy="{n(60 - 32 * math.sin(math.radians(a)))}" r="3"/>'
                    for a in (160, 125, 90, 55, 20))
    body = (f'<path d="{d}" fill="none" stroke="#323a60" stroke-width="30" stroke-linejoin="round"/>'
            '<rect x="14" y="106" width="36" height="14" rx="4" fill="#323a60"/><rect x="78" y="106" width="36" height="14" rx="4" fill="#323a60"/>'
            f'<path d="{d}" fill="none" stroke="url(#h)" stroke-width="22"/>'
            '<rect x="18" y="108" width="28" height="9" rx="3" fill="#8a92b8"/><rect x="82" y="108" width="28" height="9" rx="3" fill="#8a92b8"/>'
            + f'<g fill="#323a60">{holes}'
            '<circle cx="32" cy="84" r="3"/><circle cx="32" cy="100" r="3"/><circle cx="96" cy="84" r="3"/><circle cx="96" cy="100" r="3"/></g>'
            '<path d="M26 66A38 38 0 0 1 50 32" fill="none" stroke="#ffffff" stroke-opacity=".7" stroke-width="4" stroke-linecap="round"/>')
    return defs, body


def pumpkin():
    defs = g("p", "#ffd08a", "#ff8a1e", "#c24e06", cx=0.4, cy=0.3, r=0.9)
    body = ('<path d="M62 34Q60 18 70 8" fill="none" stroke="#3a4a10" stroke-width="12" stroke-linecap="round"/>'
            '<path d="M62 34Q60 18 70 8" fill="none" stroke="#7a9a2a" stroke-width="5" stroke-linecap="round"/>'
            + outlined('<ellipse cx="38" cy="76" rx="28" ry="38"/><ellipse cx="90" cy="76" rx="28" ry="38"/>',
                       "url(#p)", "#7a3004", 7)
            + outlined('<ellipse cx="64" cy="74" rx="28" ry="42"/>', "url(#p)", "#7a3004", 6)
            + '<path d="M76 24Q96 14 104 28" fill="none" stroke="#4e7a14" stroke-width="4" stroke-linecap="round"/>'
            + shine(56, 56, 6, 16, 10, 0.45) + shine(26, 70, 4, 12, 15, 0.35))
    return defs, body


DRAWINGS = [cherry, acorn, key, crown, apple, bell, mushroom, gift, ring, cupcake,
            ice_cream, lollipop, candy_cane, donut, strawberry, moon, clover, balloon, horseshoe, pumpkin]
NAMES = [f.__name__ for f in DRAWINGS]


def draw(number):
    defs, body = DRAWINGS[number - 1]()
    return doc(CELL, CELL, f'<g filter="url(#s)">{body}</g>', defs + SHADOW)
