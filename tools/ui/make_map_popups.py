#!/usr/bin/env python3
"""Writes the map scene's popup prefabs under assets/Resources/Popups/: the
level start popup, the settings popup and the rate prompt (the quit popup is
make_popups.py's).

Developer tool: the build never runs it; the JSON is committed.

    python3 tools/ui/make_map_popups.py [--assets assets]

Same building blocks and 1080-wide reference canvas as make_popups.py. The
parts a popup's component fills in or binds are found by name: "LevelText",
"TargetText", "Cake", "Star1".."Star3", and per begin booster k = 1..3
"Booster<k>", "BoosterImage<k>", "Number<k>", "Add<k>", "Tick<k>", "Locked<k>",
"LockedText<k>"; the friends' board "FBLeaderboard" with "Container", "FBLogin" and
"InfoText", and its card "LeadboardRow" ("Icon", "Place", "PlayerName", "Score"); the buttons "PlayButton", "CloseButton", "ShopButton",
"FriendsLoginButton", "LoginButton", "LogoutButton", "RateButton".
Popups must fit a 4:3 screen (1440 canvas units tall).
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_popups import (BUTTON_BORDER, DEEP_PINK, PANEL_BORDER, PLATE_BORDER, WHITE, banner_text, button,
                         image, node, panel, popup, rect, ribbon, text, write_prefabs)

MAP = "Sprites/UI/Map/"


def map_image(sprite, color=None, raycast=None):
    c = {"type": "Image", "sprite": MAP + sprite, "preserveAspect": True}
    if color:
        c["color"] = color
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def close_button(pos):
    return node("CloseButton", [rect((110, 110), pos), map_image("close"), {"type": "Button"}])


def stars(y, size=150):
    out = []
    for k, (x, dy, tilt) in enumerate([(-170, -14, 14), (0, 10, 0), (170, -14, -14)], 1):
        out.append(node(f"StarSlot{k}", [rect((size, size), (x, dy)), image("star_slot")],
                        [node(f"Star{k}", [rect((size, size)), image("star_gold")])], rotation=tilt))
    return node("Stars", [rect((600, 200), (0, y))], out)


def booster(k, x, y, picture):
    size = 200
    return node(f"Booster{k}", [rect((size, size), (x, y)), image("slot"), {"type": "Button"}], [
        node(f"BoosterImage{k}", [rect((150, 150), (0, 4)), map_image(picture, raycast=False)]),
        node(f"Badge{k}", [rect((96, 64), (60, -70)), image("plate", border=PLATE_BORDER, raycast=False)], [
            node(f"Number{k}", [rect((90, 60), (0, 2)), text("0", 44, WHITE, "#2a0d3a", 4)]),
        ]),
        node(f"Add{k}", [rect((76, 76), (64, -66)), map_image("plus", raycast=False)]),
        node(f"Tick{k}", [rect((84, 84), (66, 64)), map_image("tick", raycast=False)]),
        node(f"Locked{k}", [rect((size, size)), image("slot", color="#2a0d3af0", raycast=False)], [
            node(f"LockIcon{k}", [rect((90, 90), (0, 36)), map_image("lock", raycast=False)]),
            node(f"LockedText{k}", [rect((190, 100), (0, -46)), text("Unlock\nLevel 1", 34, WHITE, "#2a0d3a", 3,
                                                                      spacing=0.9)]),
        ]),
    ])


def leaderboard_row():
    """One friend's card on the level popup's leaderboard: "Place", "Icon" (the
    picture), "PlayerName" and "Score"; LeadboardObject fills them."""
    return {"name": "LeadboardRow", "position": [0, 0, 0], "scale": [1, 1, 1],
            "components": [rect((150, 196)), {"type": "LeadboardObject"}],
            "children": [
                node("Card", [rect((146, 196)), image("card", border=[40, 40, 40, 40], raycast=False)]),
                node("Icon", [rect((92, 92), (0, 28)), {"type": "Image", "color": "#ffffff", "preserveAspect": True,
                                                        "raycastTarget": False}]),
                node("PlaceBadge", [rect((58, 58), (-48, 74)), map_image("dot", raycast=False)], [
                    node("Place", [rect((58, 52), (0, 2)), text("1", 36, WHITE, "#2a0d3a", 3)]),
                ]),
                node("PlayerName", [rect((140, 40), (0, -38)), text("", 28, "#7a2a6a")]),
                node("Score", [rect((140, 40), (0, -74)), text("0", 32, "#b8327c")]),
            ]}


def friends_leaderboard():
    """The friends' best scores on this level, one card each (LeadboardManager):
    "Container" takes the cards, "FBLogin" (the prompt and "FriendsLoginButton")
    shows while the player is not logged in, "InfoText" while offline."""
    return node("FBLeaderboard", [rect((820, 220), (0, -345)), image("plate", border=PLATE_BORDER, raycast=False),
                                  {"type": "LeadboardManager"}], [
        node("Container", [rect((790, 200))]),
        node("FBLogin", [rect((800, 200))], [
            node("Label", [rect((520, 160), (-115, 0)), text("See your friends' best\nscores on this level", 38,
                                                             WHITE, "#2a0d3a", 3, spacing=1.0)]),
            node("FriendsLoginButton", [rect((220, 100), (280, 0)), image("button_green", border=BUTTON_BORDER),
                                        {"type": "Button"}],
                 [node("ButtonText", [rect((190, 76), (0, 4)), text("Log in", 42, WHITE, "#1d6e27", 4)])]),
        ]),
        node("InfoText", [rect((760, 170)), text("No internet connection:\nfriends' scores show when online", 38,
                                                 WHITE, "#2a0d3a", 3, spacing=1.0)]),
    ])


def level_popup():
    dialog = node("Dialog", [rect((940, 1400), (0, 0))], [
        panel((900, 1320), (0, -30)),
        ribbon(860, (0, 600), "LevelText", "Level 1", 92),
        close_button((400, 620)),
        stars(450),
        node("Cake", [rect((230, 230), (-270, 260)), {"type": "Image", "color": "#ffffff", "preserveAspect": True,
                                                      "raycastTarget": False}]),
        node("TargetText", [rect((560, 220), (120, 260)), text("", 48, "#7a2a6a", spacing=1.05)]),
        banner_text("BoostersLabel", "Take a booster along", 48, "#b8327c", None, 0, (800, 70), (0, 100)),
        booster(1, -270, -50, "booster_moves"),
        booster(2, 0, -50, "booster_rainbow"),
        booster(3, 270, -50, "booster_bomb"),
        friends_leaderboard(),
        node("ShopButton", [rect((130, 130), (-350, -570)), map_image("round_button"), {"type": "Button"}],
             [node("Icon", [rect((86, 86), (0, 4)), map_image("bag", raycast=False)])]),
        node("RemoveAds", [rect((10, 10), (350, -570))]),
        button("PlayButton", "button_green", (520, 170), (40, -570), "Play", "#1d6e27"),
    ])
    return popup("LevelPopup", "#1a0a2eb3", [{"type": "UILevelPopup"}], [dialog])


def switch(name, x, y, on, off, label):
    return node(name + "Toggle", [rect((170, 170), (x, y)), map_image("round_button", raycast=False)], [
        node(name + "Button", [rect((150, 150), (0, 4)), map_image(on),
                               {"type": "Button"}, {"type": name + "Button"},
                               {"type": "SpriteSwapper", "second": MAP + off}]),
        node("Caption", [rect((240, 60), (0, -120)), text(label, 44, "#7a2a6a")]),
    ])


def settings_popup():
    dialog = node("Dialog", [rect((900, 980), (0, 20))], [
        panel((860, 900), (0, -20)),
        ribbon(820, (0, 400), "Title", "Settings", 88),
        close_button((380, 420)),
        switch("Sound", -170, 170, "sound_on", "sound_off", "Sound"),
        switch("Music", 170, 170, "music_on", "music_off", "Music"),
        button("LoginButton", "button_green", (520, 160), (0, -90), "Log in", "#1d6e27"),
        button("LogoutButton", "button_orange", (520, 160), (0, -90), "Log out", "#9c4208"),
        node("VersionText", [rect((700, 60), (0, -250)), text("Version : ", 40, "#7a2a6a")]),
        node("IdText", [rect((700, 60), (0, -310)), text("", 34, "#9a5a8a")]),
    ])
    return popup("SettingsPopupMap", "#1a0a2eb3", [{"type": "UISettingsMap"}, {"type": "UISettingsPopupMap"}],
                 [dialog])


def rate_popup():
    dialog = node("Dialog", [rect((900, 860), (0, 20))], [
        panel((860, 780), (0, -20)),
        ribbon(820, (0, 340), "Title", "Enjoying it?", 88),
        close_button((380, 360)),
        stars(170, 140),
        banner_text("Body", "A rating in the store\nhelps Sugar Tide grow!", 56, "#7a2a6a", None, 0, (760, 180),
                    (0, -20)),
        button("RateButton", "button_green", (520, 160), (0, -230), "Rate now", "#1d6e27"),
    ])
    return popup("RatePopup", "#1a0a2eb3", [{"type": "UIRatePopup"}], [dialog])


POPUPS = [level_popup(), leaderboard_row(), settings_popup(), rate_popup()]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    out = write_prefabs(ap.parse_args().assets, POPUPS)
    print(f"wrote {len(POPUPS)} popups under {out}")


if __name__ == "__main__":
    main()
