#!/usr/bin/env python3
"""Writes the play scene's popup prefabs under assets/Resources/Popups/.

Developer tool: the build never runs it; the JSON is committed.

    python3 tools/ui/make_popups.py [--assets assets]

Every popup is laid out on the 1080 x 1920 reference canvas. Its root stretches
over the whole canvas and carries the Popup component (the colour of its dimming
layer); the dialog sits in the middle. Texts that depend on the level or the
board ("LevelText", "ScoreText", "TargetText", the target slots) are parts that
the popup's own component (UITargetPopup, UIWinPopup, UILosePopup) fills in by
name. The art is under Sprites/UI/Popups/ (tools/art/popups.py).
"""

import argparse
import json
import os

ART = "Sprites/UI/Popups/"

# 9-slice borders in texture pixels: left, right, top, bottom.
PANEL_BORDER = [88, 88, 88, 88]
RIBBON_BORDER = [160, 160, 0, 0]
BUTTON_BORDER = [72, 72, 64, 64]
PLATE_BORDER = [60, 60, 60, 60]

WHITE = "#ffffff"
DEEP_PINK = "#8a1c5c"


# ---------------------------------------------------------------- building blocks

def rect(size, pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch():
    return rect((0, 0), anchor=(0, 0), anchor_max=(1, 1))


def image(sprite, color=None, border=None, preserve=False, raycast=None):
    c = {"type": "Image", "sprite": ART + sprite}
    if border:
        c["imageType"] = "sliced"
        c["border"] = border
    if color:
        c["color"] = color
    if preserve:
        c["preserveAspect"] = True
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def text(value, size, color=WHITE, outline=None, width=0, align="MiddleCenter", spacing=None):
    c = {"type": "Text", "text": value, "font": "Fonts/Rounded", "fontSize": size, "alignment": align,
         "color": color}
    if outline and width:
        c["outlineColor"] = outline
        c["outlineWidth"] = width
    if spacing:
        c["lineSpacing"] = spacing
    return c


def node(name, components, children=(), scale=None, rotation=None):
    n = {"name": name}
    if scale is not None:
        n["scale"] = [scale, scale, 1]
    if rotation is not None:
        n["rotation"] = rotation
    n["components"] = list(components)
    n["children"] = list(children)
    return n


def popup(name, dim, components=(), children=()):
    """The root: over the whole canvas, with the Popup component and the dimming colour."""
    return {"name": name, "position": [0, 0, 0], "scale": [1, 1, 1],
            "components": [stretch(), {"type": "Popup", "backgroundColor": dim}, *components],
            "children": list(children)}


def icon():
    return {"type": "Image", "color": "#ffffff00", "preserveAspect": True}


def pop_in(start=0.4, time=0.35, delay=0.0):
    c = {"type": "UIPopIn", "from": start, "time": time}
    if delay:
        c["delay"] = delay
    return c


def burst(size, color, speed=20, pos=(0, 0)):
    return node("Burst", [rect((size, size), pos), image("burst", color, raycast=False),
                          {"type": "UISpin", "speed": speed}])


def panel(size, pos=(0, 0), children=()):
    return node("Panel", [rect(size, pos), image("panel", border=PANEL_BORDER)], children)


def ribbon(width, pos, label_name, label, size=88):
    # The band's middle stands 20 units above the picture's centre (its tails hang below).
    return node("Ribbon", [rect((width, 200), pos), image("ribbon", border=RIBBON_BORDER)],
                [node(label_name, [rect((width - 200, 124), (0, 20)),
                                   text(label, size, WHITE, "#7a0f38", 7)])])


def button(name, sprite, size, pos, label, lip):
    return node(name, [rect(size, pos), image(sprite, border=BUTTON_BORDER), {"type": "Button"}],
                [node("ButtonText", [rect((size[0] - 60, size[1] - 30), (0, 8)),
                                     text(label, 68, WHITE, lip, 6)])])


def plate(name, value, size, box, pos):
    """A line of text on a dark plate, readable over the board."""
    return node(name, [rect(box, pos), image("plate", border=PLATE_BORDER, raycast=False)],
                [node("Label", [rect((box[0] - 80, box[1] - 30)), text(value, size, WHITE, "#2a0d3a", 4,
                                                                     spacing=1.0)])])


def banner_text(name, value, size, color, outline, width, box, pos=(0, 0)):
    return node(name, [rect(box, pos), text(value, size, color, outline, width, spacing=0.95)])


# ---------------------------------------------------------------- the popups

def target_popup():
    slots = []
    for k in range(1, 5):
        slots.append(node(f"Target{k}", [rect((200, 280), ((k - 2.5) * 205, 0))], [
            node("Slot", [rect((180, 180), (0, 30)), image("slot")]),
            # The picture comes from the level's target; clear until then.
            node("Icon", [rect((142, 142), (0, 34)), icon()]),
            node("Amount", [rect((200, 90), (0, -100)), text("0", 68, WHITE, DEEP_PINK, 7)]),
        ]))
    dialog = node("Dialog", [rect((960, 700), (0, 80)), pop_in(0.5, 0.4)], [
        panel((940, 620), (0, -20)),
        ribbon(840, (0, 290), "LevelText", "Level 1"),
        node("TargetText", [rect((820, 150), (0, 125)), text("", 54, "#7a2a6a", spacing=1.05)]),
        node("Targets", [rect((900, 280), (0, -130))], slots),
    ])
    return popup("TargetPopup", "#2a0d3a99", [{"type": "UITargetPopup"}], [dialog])


def completed_popup():
    return popup("CompletedPopup", "#2a0d3a80", children=[
        burst(1200, "#ffe27acc", 18, (0, 60)),
        node("Banner", [rect((1040, 420), (0, 60)), pop_in(0.3, 0.4)], [
            banner_text("Title", "Level", 84, "#fff2a8", "#c2185b", 8, (900, 120), (0, 150)),
            ribbon(1020, (0, -10), "Label", "Completed!", 100),
        ]),
    ])


def sucess_popup():
    return popup("SucessPopup", "#2a0d3a80", children=[
        burst(1200, "#ff9ed2b3", 22, (0, 80)),
        node("Banner", [rect((1040, 560), (0, 80)), pop_in(0.3, 0.4)], [
            banner_text("Title", "Sweet\nSuccess!", 150, "#fff06a", "#c2185b", 10, (1040, 340), (0, 70)),
            plate("Subtitle", "Moves left turn\ninto breakers!", 58, (820, 200), (0, -200)),
        ]),
    ])


def failed_anim_popup():
    return popup("levelFaildAnimPopup", "#10183a99", children=[
        node("Banner", [rect((1040, 560), (0, 80)), pop_in(0.3, 0.4)], [
            banner_text("Title", "Out of\nMoves!", 150, "#bfe6ff", "#1d3f8a", 10, (1040, 340), (0, 70)),
            plate("Subtitle", "So close...", 62, (600, 140), (0, -175)),
        ]),
    ])


def praise_popup(name, word, color, outline, glow):
    return popup(name, "#2a0d3a33", children=[
        burst(900, glow, 30, (0, 120)),
        node("Banner", [rect((1060, 260), (0, 120)), pop_in(0.3, 0.3)], [
            banner_text("Title", word, 150, color, outline, 11, (1060, 260)),
        ]),
    ])


def plus5_moves_popup():
    return popup("Plus5MovesPopup", "#2a0d3a59", children=[
        panel((760, 320), (0, 120), [
            banner_text("Title", "<size=150>+5</size> Moves", 96, "#ff8a1e", "#7a2a00", 8, (700, 240), (0, 6)),
        ]),
    ])


def no_matches_popup():
    return popup("NoMatchesdPopup", "#2a0d3a80", children=[
        node("Dialog", [rect((900, 520), (0, 80))], [
            panel((860, 420), (0, -30)),
            ribbon(840, (0, 170), "Title", "No More Moves", 72),
            banner_text("Body", "Shuffling\nthe board...", 72, "#7a2a6a", None, 0, (760, 200), (0, -70)),
        ]),
    ])


def stars_row():
    stars = []
    # Middle star higher and bigger; the side ones tilt outwards.
    for k, (x, y, size, tilt) in enumerate([(-250, -30, 210, 14), (0, 10, 260, 0), (250, -30, 210, -14)], 1):
        stars.append(node(f"StarSlot{k}", [rect((size, size), (x, y)), image("star_slot")],
                          [node(f"Star{k}", [rect((size, size)), image("star_gold")])], rotation=tilt))
    return node("Stars", [rect((800, 300), (0, 250))], stars)


def win_popup():
    dialog = node("Dialog", [rect((920, 1140), (0, 40))], [
        panel((900, 1000), (0, -40)),
        ribbon(860, (0, 460), "LevelText", "Level 1", 92),
        stars_row(),
        node("ScoreLabel", [rect((600, 80), (0, 30)), text("Score", 60, "#b8327c")]),
        node("ScoreText", [rect((800, 140), (0, -70)), text("0", 120, "#ff8a1e", DEEP_PINK, 8)]),
        button("ReplayButton", "button_green", (580, 170), (0, -340), "Play Again", "#1d6e27"),
    ])
    return popup("WinPopup", "#1a0a2eb3", [{"type": "UIWinPopup"}], [dialog])


def lose_popup():
    dialog = node("Dialog", [rect((920, 980), (0, 40))], [
        panel((900, 860), (0, -40)),
        ribbon(860, (0, 390), "LevelText", "Level 1", 92),
        banner_text("Heading", "So close!", 96, "#6a8cff", "#1d3f8a", 7, (800, 140), (0, 200)),
        node("ScoreLabel", [rect((600, 80), (0, 60)), text("Score", 60, "#b8327c")]),
        node("ScoreText", [rect((800, 140), (0, -40)), text("0", 120, "#ff8a1e", DEEP_PINK, 8)]),
        button("ReplayButton", "button_orange", (580, 170), (0, -290), "Try Again", "#9c4208"),
    ])
    return popup("LosePopup", "#1a0a2eb3", [{"type": "UILosePopup"}], [dialog])


POPUPS = [
    target_popup(),
    completed_popup(),
    sucess_popup(),
    failed_anim_popup(),
    praise_popup("GreatPopup", "Great!", "#b6ff6a", "#1f7a2a", "#c8ff9ab3"),
    praise_popup("AmazingPopup", "Amazing!", "#ffd84a", "#c2185b", "#ffe27ab3"),
    praise_popup("ExcellentPopup", "Excellent!", "#8ff3ff", "#5a2a9a", "#b0e8ffb3"),
    plus5_moves_popup(),
    no_matches_popup(),
    win_popup(),
    lose_popup(),
]


# ---------------------------------------------------------------- writing

def dump(value, indent=0):
    """JSON with one component per line and children nested, so diffs stay small."""
    pad = " " * indent
    if isinstance(value, dict) and "components" in value:
        lines = [pad + "{"]
        keys = list(value.keys())
        for i, key in enumerate(keys):
            comma = "," if i < len(keys) - 1 else ""
            v = value[key]
            if key == "components":
                inner = (",\n".join(pad + "  " + json.dumps(c) for c in v))
                lines.append(f'{pad} "components": [' + ("\n" + inner + "\n" + pad + " " if v else "") + "]" + comma)
            elif key == "children":
                inner = ",\n".join(dump(c, indent + 2) for c in v)
                lines.append(f'{pad} "children": [' + ("\n" + inner + "\n" + pad + " " if v else "") + "]" + comma)
            else:
                lines.append(f"{pad} {json.dumps(key)}: {json.dumps(v)}{comma}")
        lines.append(pad + "}")
        return "\n".join(lines)
    return pad + json.dumps(value)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    out = os.path.join(os.path.normpath(ap.parse_args().assets), "Resources", "Popups")
    os.makedirs(out, exist_ok=True)
    for prefab in POPUPS:
        path = os.path.join(out, prefab["name"] + ".json")
        body = dump(prefab) + "\n"
        json.loads(body)  # the writer must give valid JSON
        if os.path.exists(path):
            with open(path) as f:
                if f.read() == body:
                    continue
        with open(path, "w") as f:
            f.write(body)
    print(f"wrote {len(POPUPS)} popups under {out}")


if __name__ == "__main__":
    main()
