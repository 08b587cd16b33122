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


PLAY = "Sprites/UI/Play/"


def play_image(sprite, color=None, border=None, preserve=True, raycast=None):
    c = {"type": "Image", "sprite": PLAY + sprite}
    if border:
        c["imageType"] = "sliced"
        c["border"] = border
    if color:
        c["color"] = color
    if preserve and not border:
        c["preserveAspect"] = True
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def play_button(name, sprite, size, pos, label, lip, label_name="ButtonText", font=68, children=(),
                label_room=0):
    """A pill button of the result popups; its label is a part the popup fills in when it has a name.
    `label_room` keeps that many units on the right free for a price or an icon."""
    art = image(sprite, border=BUTTON_BORDER) if sprite in ("button_green", "button_orange") else \
        play_image(sprite, border=BUTTON_BORDER)
    width = size[0] - 60 - label_room
    return node(name, [rect(size, pos), art, {"type": "Button"}],
                [node(label_name, [rect((width, size[1] - 30), (-label_room / 2, 8)), text(label, font, WHITE, lip, 6)]),
                 *children])


def round_button(name, sprite, icon_sprite, size, pos, children=()):
    return node(name, [rect((size, size), pos), play_image(sprite), {"type": "Button"}],
                [node("Icon", [rect((size * 0.56, size * 0.56), (0, size * 0.03)),
                               play_image(icon_sprite, raycast=False)]), *children])


def coin_amount(name, pos, width=360, size=64):
    """A coin with a number beside it on a plate."""
    return node(name + "Plate", [rect((width, 110), pos), image("plate", border=PLATE_BORDER, raycast=False)], [
        node("Coin", [rect((110, 110), (-width / 2 + 40, 0)), play_image("coin", raycast=False)]),
        node(name, [rect((width - 120, 90), (40, 2)), text("0", size, "#fff3a0", "#2a0d3a", 5)]),
    ])


def price(name, pos, size=56, color=WHITE, lip="#2a0d3a"):
    """A coin price on a button: the coin and its number."""
    return node(name + "Price", [rect((260, 80), pos)], [
        node("Coin", [rect((70, 70), (-80, 0)), play_image("coin", raycast=False)]),
        node(name, [rect((170, 76), (40, 2)), text("0", size, color, lip, 5)]),
    ])


def win_popup():
    dialog = node("Dialog", [rect((920, 1340), (0, 40))], [
        panel((900, 1040), (0, 50)),
        ribbon(860, (0, 560), "LevelText", "Level 1", 92),
        node("Stars", [rect((800, 300), (0, 370))], stars_row()["children"]),
        node("NewBanner", [rect((380, 124), (0, 168)), play_image("banner", preserve=False, raycast=False)], [
            node("Label", [rect((340, 90), (0, 4)), text("New Best!", 52, WHITE, "#a85200", 6)])]),
        node("ScoreLabel", [rect((600, 60), (0, 70)), text("Score", 52, "#b8327c")]),
        node("ScoreText", [rect((800, 120), (0, -20)), text("0", 108, "#ff8a1e", DEEP_PINK, 8)]),
        node("Best", [rect((600, 70), (-40, -120))], [
            node("BestLabel", [rect((240, 70), (-130, 0)), text("Best", 50, "#b8327c", align="MiddleRight")]),
            node("BestScoreText", [rect((300, 70), (150, 0)), text(" 0", 54, "#7a2a6a", align="MiddleLeft")]),
        ]),
        node("Cake", [rect((190, 190), (290, -170)), {"type": "Image", "preserveAspect": True,
                                                       "raycastTarget": False}]),
        node("Bonus", [rect((420, 110), (-130, -215))], [
            node("BonusLabel", [rect((200, 80), (-110, 0)), text("Bonus", 50, "#b8327c")]),
            node("Coin", [rect((96, 96), (30, 0)), play_image("coin", raycast=False)]),
            node("BonusText", [rect((160, 90), (172, 2)), text("0", 64, "#ff8a1e", DEEP_PINK, 6,
                                                                align="MiddleLeft")]),
        ]),
        play_button("ContinueButton", "button_green", (520, 160), (0, -370), "Continue", "#1d6e27"),
        round_button("ShareButton", "round_blue", "icon_share", 124, (-350, -370)),
        round_button("LeaderBoardButton", "round_blue", "icon_leaderboard", 124, (350, -370)),
        round_button("RemoveAds", "round_green", "icon_shop", 110, (370, 520)),
    ])
    return popup("WinPopup", "#1a0a2eb3", [{"type": "UIWinPopup"}], [dialog])


def lose_popup():
    dialog = node("Dialog", [rect((920, 1340), (0, 40))], [
        panel((900, 1200), (0, -40)),
        ribbon(860, (0, 560), "LevelText", "Level 1", 92),
        coin_amount("CoinText", (0, 420)),
        banner_text("Heading", "Out of moves!", 84, "#6a8cff", "#1d3f8a", 7, (800, 120), (0, 290)),
        node("ScoreLabel", [rect((600, 70), (0, 200)), text("Score", 52, "#b8327c")]),
        node("ScoreText", [rect((800, 110), (0, 130)), text("0", 96, "#ff8a1e", DEEP_PINK, 7)]),
        play_button("KeepButton", "button_green", (700, 170), (0, -10), "+5 Moves", "#1d6e27", "KeepLabel",
                    children=[price("KeepCost", (200, 8))], label_room=280),
        play_button("SkipButton", "button_purple", (700, 150), (0, -180), "Skip Level", "#45157a", "SkipLabel", 60,
                    children=[price("SkipCost", (200, 8))], label_room=280),
        play_button("AdButton", "button_blue", (700, 150), (0, -340), "+5 Moves", "#123a8a", "AdLabel", 60,
                    children=[node("Video", [rect((90, 90), (230, 8)), play_image("icon_video", raycast=False)])],
                    label_room=200),
        round_button("ExitButton", "round_pink", "icon_map", 130, (-300, -500)),
        round_button("ReplayButton", "round_green", "icon_replay", 130, (0, -500)),
        round_button("ShopButton", "round_blue", "icon_shop", 130, (300, -500)),
        round_button("RemoveAdButton", "round_green", "icon_shop", 110, (370, 520)),
    ])
    return popup("LosePopup", "#1a0a2eb3", [{"type": "UILosePopup"}], [dialog])


# The booster popups: name, the BOOSTER_TYPE's name, title, icon, what it does.
BOOSTER_POPUPS = [
    ("SingleBoosterPopup", "SINGLE_BREAKER", "Hammer", "hammer", "Smash any one piece."),
    ("RowBoosterPopup", "ROW_BREAKER", "Row Rocket", "row", "Clears a whole row."),
    ("ColumnBoosterPopup", "COLUMN_BREAKER", "Column Rocket", "column", "Clears a whole column."),
    ("RainbowBoosterPopup", "RAINBOW_BREAKER", "Rainbow", "rainbow", "Clears every piece\nof one colour."),
    ("OvenBoosterPopup", "OVEN_BREAKER", "Oven Swap", "oven", "Swaps any two pieces."),
    ("BeginBooster1Popup", "BEGIN_FIVE_MOVES", "+5 Moves", "plus_moves", "Start the level\nwith 5 more moves."),
    ("BeginBooster2Popup", "BEGIN_RAINBOW_BREAKER", "Rainbow Start", "rainbow",
     "Start the level\nwith a rainbow piece."),
    ("BeginBooster3Popup", "BEGIN_BOMB_BREAKER", "Bomb Start", "bomb", "Start the level\nwith a bomb."),
]


def pack(k, pos):
    """One pack of the booster popup: the booster count and a buy button with its price."""
    return node(f"Pack{k}", [rect((380, 420), pos), image("slot", raycast=False)], [
        node("BoosterIcon", [rect((150, 150), (0, 90)), {"type": "Image", "preserveAspect": True,
                                                           "raycastTarget": False}]),
        node(f"AwardedThing{k + 1}", [rect((300, 90), (0, -20)), text("x0", 76, "#ff8a1e", DEEP_PINK, 6)]),
        play_button(f"Buy{k}Button", "button_green", (320, 130), (0, -140), "", "#1d6e27", f"Buy{k}Label", 10,
                    children=[price(f"Cost{k}", (0, 8), 58)]),
    ])


def booster_popup(name, kind, title, icon_sprite, about):
    packs = [pack(1, (-210, -120)), pack(2, (210, -120))]
    for p in packs:
        p["children"][0]["components"][1] = play_image(icon_sprite, raycast=False)
    dialog = node("Dialog", [rect((920, 1200), (0, 40))], [
        panel((900, 1060), (0, -40)),
        ribbon(860, (0, 490), "Title", title, 84),
        coin_amount("CoinAmount", (0, 350)),
        node("Icon", [rect((200, 200), (-250, 190)), play_image(icon_sprite, raycast=False)]),
        node("About", [rect((520, 160), (110, 190)), text(about.replace("\\n", "\n"), 50, "#7a2a6a",
                                                           spacing=1.05)]),
        *packs,
        play_button("AdButton", "button_blue", (640, 140), (0, -420), "", "#123a8a", "AdLabel", 10, children=[
            node("Video", [rect((84, 84), (-190, 8)), play_image("icon_video", raycast=False)]),
            node("Coin", [rect((74, 74), (-40, 8)), play_image("coin", raycast=False)]),
            node("AwardedThing1", [rect((200, 90), (90, 10)), text("x0", 64, WHITE, "#123a8a", 6)]),
        ]),
        node("Reward", [rect((260, 260), (0, 0)), play_image("coin", raycast=False)]),
        round_button("CloseButton", "round_pink", "cross", 130, (420, 540)),
    ])
    return popup(name, "#1a0a2eb3", [{"type": "UIBoosterPopup", "booster": kind}], [dialog])


def settings_popup():
    dialog = node("Dialog", [rect((820, 900), (0, 40))], [
        panel((800, 780), (0, -40)),
        ribbon(780, (0, 350), "Title", "Paused", 88),
        play_button("ContinueButton", "button_green", (560, 160), (0, 150), "Continue", "#1d6e27"),
        play_button("ReplayButton", "button_orange", (560, 150), (0, -30), "Replay", "#9c4208", font=62),
        play_button("MapButton", "button_purple", (560, 150), (0, -200), "Map", "#45157a", font=62),
        node("Warning", [rect((700, 90), (0, -330)), text("Replay or Map ends this try.", 40, "#b8327c")]),
        round_button("CloseButton", "round_pink", "cross", 120, (360, 380)),
    ])
    return popup("SettingsPopup", "#1a0a2eb3", [{"type": "UISettingsPopup"}], [dialog])


def quit_popup():
    # The panel ends a button's margin below the two buttons.
    dialog = node("Dialog", [rect((820, 680), (0, 40))], [
        panel((800, 560), (0, 0)),
        ribbon(780, (0, 280), "Title", "Leaving?", 88),
        node("Body", [rect((700, 160), (0, 100)), text("Do you want to quit\nSugar Tide?".replace("\\n", "\n"),
                                                       56, "#7a2a6a", spacing=1.05)]),
        play_button("QuitButton", "button_red", (320, 150), (-170, -120), "Quit", "#7a0a1e", font=60),
        play_button("RateButton", "button_green", (320, 150), (170, -120), "Rate Us", "#1d6e27", font=60),
        round_button("CloseButton", "round_pink", "cross", 120, (360, 310)),
    ])
    return popup("QuitPopup", "#1a0a2eb3", [{"type": "UIQuitPopup"}], [dialog])


def shop_popup_play():
    rows = []
    for k in range(1, 6):
        rows.append(node(f"Product{k}", [rect((760, 130), (0, 250 - (k - 1) * 150)),
                                        image("plate", border=PLATE_BORDER, color="#ffffffff", raycast=False)], [
            node("Coin", [rect((100, 100), (-300, 0)), play_image("coin", raycast=False)]),
            node(f"Coin{k}", [rect((300, 100), (-100, 2)), text("x0", 62, "#fff3a0", "#2a0d3a", 5,
                                                                 align="MiddleLeft")]),
            play_button(f"BuyButton{k}", "button_green", (260, 110), (230, 0), "$0", "#1d6e27", f"Cost{k}", 52),
        ]))
    dialog = node("Dialog", [rect((900, 1300), (0, 40))], [
        panel((880, 1180), (0, -40)),
        ribbon(860, (0, 560), "Title", "Coin Shop", 88),
        coin_amount("CoinAmount", (0, 410)),
        *rows,
        play_button("VideoButton", "button_blue", (560, 130), (0, -480), "", "#123a8a", "VideoLabel", 10, children=[
            node("Video", [rect((84, 84), (-170, 8)), play_image("icon_video", raycast=False)]),
            node("Coin", [rect((74, 74), (-40, 8)), play_image("coin", raycast=False)]),
            node("VideoCoin", [rect((200, 90), (90, 10)), text("x0", 60, WHITE, "#123a8a", 6)]),
        ]),
        round_button("CloseButton", "round_pink", "cross", 120, (400, 590)),
    ])
    return popup("ShopPopupPlay", "#1a0a2eb3", [{"type": "UIShopPopupPlay"}], [dialog])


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
    *[booster_popup(*b) for b in BOOSTER_POPUPS],
    settings_popup(),
    quit_popup(),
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


def write_if_changed(path, body):
    """Writes a prefab's text unless the file already holds it; the text must be valid JSON."""
    json.loads(body)
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == body:
                return
    with open(path, "w") as f:
        f.write(body)


def write_prefabs(assets, prefabs):
    """Writes each prefab under Resources/Popups, leaving files that already hold it alone;
    returns the folder."""
    out = os.path.join(os.path.normpath(assets), "Resources", "Popups")
    os.makedirs(out, exist_ok=True)
    for prefab in prefabs:
        path = os.path.join(out, prefab["name"] + ".json")
        write_if_changed(path, dump(prefab) + "\n")
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    out = write_prefabs(ap.parse_args().assets, POPUPS)
    print(f"wrote {len(POPUPS)} popups under {out}")


if __name__ == "__main__":
    main()
