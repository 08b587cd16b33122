#!/usr/bin/env python3
"""Writes the games service's own screens under assets/Resources/Popups/: the
achievements list and the total-score leaderboard that the local games service
shows (game/online/LocalGamesService.cpp).

Developer tool: the build never runs it; the JSON is committed.

    python3 tools/ui/make_games_popups.py [--assets assets]

Same building blocks and 1080-wide reference canvas as make_popups.py. These
are not the game's popups: they stand on a canvas of the service's own, so the
root carries no Popup component, only the dimming layer that takes every touch.
The parts the service fills in are found by name: "Achievement1".."Achievement11"
with "Icon", "Title", "Description" and "Progress", and "Summary"; "Entry" with
"Place", "Name" and "Score", and "EmptyText"; the button "CloseButton".
Both must fit a 4:3 screen (1440 canvas units tall).
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_popups import PLATE_BORDER, WHITE, image, node, panel, rect, ribbon, stretch, text, write_prefabs

MAP = "Sprites/UI/Map/"
INK = "#7a2a6a"
GOLD = "#ffd34d"
OUTLINE = "#2a0d3a"


def map_image(sprite, raycast=None):
    c = {"type": "Image", "sprite": MAP + sprite, "preserveAspect": True}
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def screen(name, children):
    """The root: over the whole canvas, dimmed, taking every touch."""
    return {"name": name, "position": [0, 0, 0], "scale": [1, 1, 1],
            "components": [stretch(), {"type": "Image", "color": "#1a0a2ee0"}],
            "children": list(children)}


def close_button(pos):
    return node("CloseButton", [rect((110, 110), pos), map_image("close"), {"type": "Button"}])


def achievement_row(k, y):
    return node(f"Achievement{k}", [rect((840, 94), (0, y)), image("plate", border=PLATE_BORDER, raycast=False)], [
        node("Icon", [rect((74, 74), (-370, 0)), map_image("lock", raycast=False)]),
        node("Title", [rect((480, 50), (-80, 17)), text("", 40, WHITE, OUTLINE, 3, align="MiddleLeft")]),
        node("Description", [rect((480, 36), (-80, -23)), text("", 29, "#f3d9ee", align="MiddleLeft")]),
        node("Progress", [rect((190, 60), (300, 0)), text("", 34, GOLD, OUTLINE, 3, align="MiddleRight")]),
    ])


def achievements_screen():
    rows = [achievement_row(k, 470 - (k - 1) * 99) for k in range(1, 12)]
    dialog = node("Dialog", [rect((960, 1400), (0, 0))], [
        panel((920, 1300), (0, -30)),
        ribbon(880, (0, 600), "Title", "Achievements", 84),
        close_button((420, 620)),
        *rows,
        node("Summary", [rect((800, 60), (0, -610)), text("0 of 11 unlocked", 44, INK)]),
    ])
    return screen("AchievementsPopup", [dialog])


def leaderboard_screen():
    entry = node("Entry", [rect((760, 130), (0, -110)), image("plate", border=PLATE_BORDER, raycast=False)], [
        node("Place", [rect((100, 90), (-310, 0)), text("1", 64, GOLD, OUTLINE, 4)]),
        node("Name", [rect((300, 80), (-90, 0)), text("You", 52, WHITE, OUTLINE, 4, align="MiddleLeft")]),
        node("Score", [rect((300, 80), (210, 0)), text("0", 52, WHITE, OUTLINE, 4, align="MiddleRight")]),
    ])
    dialog = node("Dialog", [rect((900, 960), (0, 20))], [
        panel((860, 860), (0, -20)),
        ribbon(820, (0, 380), "Title", "Leaderboard", 84),
        close_button((390, 400)),
        node("Subtitle", [rect((760, 70), (0, 240)), text("Total of best scores", 52, "#b8327c")]),
        node("Podium", [rect((200, 200), (0, 80)), map_image("podium", raycast=False)]),
        entry,
        node("EmptyText", [rect((760, 130), (0, -110)), text("No score yet:\nwin a level to get on the board", 44,
                                                              INK, spacing=1.0)]),
        node("Note", [rect((760, 50), (0, -290)), text("Kept on this device", 34, "#9a5a8a")]),
    ])
    return screen("LeaderboardPopup", [dialog])


SCREENS = [achievements_screen(), leaderboard_screen()]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    out = write_prefabs(ap.parse_args().assets, SCREENS)
    print(f"wrote {len(SCREENS)} screens under {out}")


if __name__ == "__main__":
    main()
