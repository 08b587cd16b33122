#!/usr/bin/env python3
"""Writes the tutorial's step objects under assets/Resources/Prefabs/PlayScene/Help/.

Developer tool: the build never runs it; the JSON is committed.

    python3 tools/ui/make_help_steps.py [--assets assets]

Each step stretches over the interface it is shown on and carries the HelpPopup
script, which lays it out around what the step points at (its "focus": the
taught swap, the level's booster button, a begin booster, or the board) every
frame: the four panes of the dimming mask leave a hole there, a glowing frame
marks it, the hand points into it from below and the speech bubble sits above
it (or below, near the top of the screen). A step without a mask lets the player
play on: the next swap closes it.
"""

import argparse
import json
import os

PLAY = "Sprites/UI/Play/"
POPUPS = "Sprites/UI/Popups/"
DIM = "#1a0a2ab8"
INK = "#5a1a6a"

# name: (focus, mask, text, button) with button "next", "ok" (Skip) or None.
STEPS = {
    "Level1Step1": ("none", True, "Welcome to Sugar Tide!\nLine up three sweets of a colour to clear them.", "next"),
    "Level1Step2": ("swap", True, "Drag this sweet down\nto make a row of three!", None),
    "Level1Step3": ("none", False, "Sweet! Collect the red hearts\nbefore the moves run out.", "ok"),
    "Level2Step1": ("swap", True, "Four in a row makes a striped sweet.\nDrag this one down!", None),
    "Level2Step2": ("swap", True, "Another one:\nfour greens in a row!", None),
    "Level2Step3": ("none", False, "Match a striped sweet\nto clear its whole line!", "ok"),
    "Level3Step1": ("swap", True, "Waffles hide under the sweets.\nMatch on them to break them!", None),
    "Level3Step2": ("swap", True, "Now break the waffles here!", None),
    "Level3Step3": ("swap", True, "Keep going!", None),
    "Level3Step4": ("swap", True, "One more!", None),
    "Level3Step5": ("none", False, "Break every waffle to win!", "ok"),
    "Level4Step1": ("swap", True, "Marshmallows melt when you match\nnext to them. Slide this sweet over!", None),
    "Level4Step2": ("swap", True, "Again, next to a marshmallow!", None),
    "Level4Step3": ("none", False, "Clear all the marshmallows!", "ok"),
    "Level5Step1": ("swap", True, "Five in a line makes a rainbow sweet!\nSlide this one over.", None),
    "Level5Step2": ("none", False, "Swap the rainbow with any sweet\nto clear every sweet of that colour!", "ok"),
    "Level6Step1": ("none", False, "Tip: swap two striped sweets\nfor a giant cross!", "ok"),
    "Level7Step1": ("booster", True, "Stuck? The hammer smashes any sweet.\nTap it!", None),
    "Level7Step2": ("board", False, "Now tap a sweet to smash it!", None),
    "Level9Step1": ("none", False, "Tip: two rainbow sweets swapped\ntogether clear the whole board!", "ok"),
    "Level12Step1": ("booster", True, "The row rocket clears a whole row.\nTap it!", None),
    "Level12Step2": ("board", False, "Tap a sweet to fire along its row!", None),
    "Level13Step1": ("none", False, "Tip: gingerbread men climb up\na little every turn...", "next"),
    "Level13Step2": ("none", False, "...match next to them before\nthey climb off the board!", "ok"),
    "Level15Step1": ("booster", True, "The column rocket clears a whole column.\nTap it!", None),
    "Level15Step2": ("board", False, "Tap a sweet to fire down its column!", None),
    "Level16Step1": ("none", False, "Tip: two bombs swapped\ntogether make a huge blast!", "ok"),
    "Level18Step1": ("booster", True, "The rainbow brush clears every sweet\nof one colour. Tap it!", None),
    "Level18Step2": ("board", False, "Tap a sweet to pick its colour!", None),
    "Level25Step1": ("booster", True, "The oven swaps any two sweets,\nnear or far. Tap it!", None),
    "Level25Step2": ("board", False, "Tap two sweets to swap them!", None),
    "Level31Step1": ("none", False, "Tip: breakers made low on the board\nbring more sweets tumbling down!", "ok"),
    "Level61Step1": ("none", False, "Tip: rock candy breaks only next to\na match of its own colour!", "ok"),
    "Level76Step1": ("none", False, "Tip: chocolate takes one hit per layer.\nAim your breakers at it!", "ok"),
    "Level10BeginStep1": ("begin", True, "Five extra moves!\nTap them before you play.", None),
    "Level20BeginStep1": ("begin", True, "Start with a rainbow sweet\non the board: tap it!", None),
    "Level23BeginStep1": ("begin", True, "Start with bombs on the board:\ntap them!", None),
}


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def node(name, components, children=()):
    return {"name": name, "components": list(components), "children": list(children)}


def image(sprite=None, color=None, border=None, raycast=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if border:
        c["imageType"] = "sliced"
        c["border"] = border
    if color:
        c["color"] = color
    return c


def text(value, size, color="#ffffff", outline=None, width=0):
    c = {"type": "Text", "text": value, "font": "Fonts/Rounded", "fontSize": size, "alignment": "MiddleCenter",
         "color": color, "lineSpacing": 1.0}
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = width
    return c


def button(name, label, sprite, pos, lip):
    return node(name, [rect((300, 130), pos), image(PLAY + sprite, border=[72, 72, 64, 64], raycast=True),
                       {"type": "Button", "pressedScale": 0.95}],
                [node("Label", [rect((260, 100), (0, 6)), text(label, 56, "#ffffff", lip, 5)])])


def step(name, focus, mask, words, kind):
    panes = [node(f"Pane{k}", [rect((0, 0)), image(PLAY + "plain", color=DIM, raycast=True),
                               {"type": "Button", "pressedScale": 1, "pressedColor": "#ffffff"}])
             for k in range(4)]
    # A pointing bubble is narrow beside its Skip and tall enough for four lines.
    box, at = ((820, 170), (0, 30)) if kind else ((560, 240), (-150, 0))
    # A long message in a bubble with buttons below it takes a smaller type, or its
    # last line would run under the buttons.
    size = 42 if not kind or len(words) > 60 else 50
    bubble_children = [node("Text", [rect(box, at), text(words, size, INK)])]
    if kind == "next":
        bubble_children.append(button("Next", "Next", "button_blue", (170, -110), "#123a8a"))
        bubble_children.append(button("Skip", "Skip", "button_purple", (-170, -110), "#45157a"))
    elif kind == "ok":
        bubble_children.append(button("Skip", "OK", "button_blue", (0, -110), "#123a8a"))
    else:
        # Every step can be left: Skip at the bubble's end, clear of the hole.
        bubble_children.append(button("Skip", "Skip", "button_purple", (300, 0), "#45157a"))
    bubble = node("Bubble", [rect((920, 300)),
                             image(PLAY + "bubble", border=[60, 60, 60, 80])], bubble_children)
    hand = node("Hand", [rect((180, 180))], [node("Arrow", [rect((180, 180)), image(PLAY + "hand")])])
    if name == "Level25Step2":
        # The oven takes two sweets: a second hand beside the first.
        hand["children"].append(node("Arrow2", [rect((180, 180), (150, 0)), image(PLAY + "hand")]))
    hole = node("Hole", [rect((0, 0)), image(PLAY + "focus_ring", border=[48, 48, 48, 48])])
    children = [node("Mask", [rect((0, 0), anchor=(0, 0), anchor_max=(1, 1))], panes), hole, hand, bubble]
    return {"name": name, "position": [0, 0, 0], "scale": [1, 1, 1],
            "components": [rect((0, 0), anchor=(0, 0), anchor_max=(1, 1)),
                           {"type": "HelpPopup", "focus": focus, "mask": mask}],
            "children": children}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    args = ap.parse_args()
    out = os.path.join(os.path.normpath(args.assets), "Resources", "Prefabs", "PlayScene", "Help")
    os.makedirs(out, exist_ok=True)
    for name, (focus, mask, words, kind) in STEPS.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(step(name, focus, mask, words, kind), f, indent=1, ensure_ascii=False)
            f.write("\n")
    print(f"wrote {len(STEPS)} tutorial steps to {out}")


if __name__ == "__main__":
    main()
