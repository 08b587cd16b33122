#!/usr/bin/env python3
"""Writes the social screens' prefabs: the friend invitation popup and its row
under assets/Resources/Popups/ ("InvitePopup", "ListItemInvite"), and the
friend avatar the map shows on a friend's level (assets/Resources/AvatarManagerMap.json).

Developer tool: the build never runs it; the JSON is committed.

    python3 tools/ui/make_social_popups.py [--assets assets]

Same building blocks and 1080-wide reference canvas as make_popups.py. The
parts FBInvite finds by name: "InviteLoading", "InviteList" (the list view),
"Rows" (the rows' parent), "SelectAllButton", "InviteButton", "UpButton",
"DownButton", "CloseButton", "LoginHint"; a row's "Toggle", "Picture" and
"Name". The list shows six rows of 128 units (FBInvite::kVisibleRows,
kRowHeight). Popups must fit a 4:3 screen (1440 canvas units tall).
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_popups import (BUTTON_BORDER, PLATE_BORDER, WHITE, banner_text, button, dump, image, node, panel, popup,
                         rect, ribbon, text, write_if_changed, write_prefabs)

SOCIAL = "Sprites/UI/Social/"
MAP = "Sprites/UI/Map/"
ROWS, ROW_HEIGHT = 6, 128


def art(path, raycast=None):
    c = {"type": "Image", "sprite": path, "preserveAspect": True}
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def invite_row():
    return {"name": "ListItemInvite", "position": [0, 0, 0], "scale": [1, 1, 1],
            "components": [rect((680, ROW_HEIGHT - 12)), image("plate", color="#ffffffe6", border=PLATE_BORDER,
                                                                  raycast=False),
                           {"type": "ListItemInvite"}],
            "children": [
                node("Picture", [rect((96, 96), (-270, 0)), art(SOCIAL + "default_avatar", raycast=False)]),
                node("Name", [rect((380, 80), (-20, 0)), text("", 46, WHITE, "#2a0d3a", 4, align="MiddleLeft")]),
                node("Toggle", [rect((96, 96), (270, 0)), art(SOCIAL + "check_off"), {"type": "Button"}]),
            ]}


def invite_popup():
    list_height = ROWS * ROW_HEIGHT
    dialog = node("Dialog", [rect((920, 1300), (0, 0))], [
        panel((880, 1230), (0, -30)),
        ribbon(840, (0, 560), "Title", "Invite friends", 84),
        node("CloseButton", [rect((110, 110), (390, 580)), art(MAP + "close"), {"type": "Button"}]),
        node("SelectAllRow", [rect((760, 100), (0, 400))], [
            node("Label", [rect((480, 80), (-110, 0)), text("Select all", 50, "#7a2a6a", align="MiddleLeft")]),
            node("SelectAllButton", [rect((96, 96), (230, 0)), art(SOCIAL + "select_none"), {"type": "Button"}]),
        ]),
        node("InviteLoading", [rect((700, 120), (0, 0))], [
            node("Label", [rect((700, 120)), text("Loading your friends...", 52, "#7a2a6a")]),
        ]),
        node("LoginHint", [rect((700, 240), (0, 0))], [
            node("Label", [rect((700, 240)), text("Log in with your friends\nto invite them", 52, "#7a2a6a",
                                                  spacing=1.05)]),
        ]),
        # The rows stand left of the paging arrows.
        node("InviteList", [rect((800, list_height + 20), (0, -40))], [
            node("Rows", [rect((680, list_height), (-40, 0))]),
            node("UpButton", [rect((76, 76), (360, list_height / 2 - 50)), art(MAP + "arrow"), {"type": "Button"}]),
            node("DownButton", [rect((76, 76), (360, -list_height / 2 + 50)), art(MAP + "arrow"),
                                {"type": "Button"}], rotation=180),
        ]),
        button("InviteButton", "button_green", (520, 160), (0, -530), "Invite", "#1d6e27"),
    ])
    return popup("InvitePopup", "#1a0a2eb3", [{"type": "FBInvite"}], [dialog])


def avatar_on_map():
    """A friend's picture in a ring, above the friend's level (world units, not the canvas)."""
    def sprite(path, order, ppu):
        return {"type": "SpriteRenderer", "sprite": path, "pixelsPerUnit": ppu, "pivot": [0.5, 0.5],
                "sortingLayer": "Effect", "order": order}
    return {"name": "AvatarManagerMap", "position": [0, 0, 0], "scale": [1, 1, 1],
            "components": [sprite(SOCIAL + "avatar_ring", 6, 140)],
            "children": [{"name": "Picture", "position": [0, 0.07, 0], "scale": [1, 1, 1],
                          "components": [sprite(SOCIAL + "default_avatar", 5, 152)], "children": []}]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    assets = ap.parse_args().assets
    out = write_prefabs(assets, [invite_popup(), invite_row()])
    write_if_changed(os.path.join(os.path.normpath(assets), "Resources", "AvatarManagerMap.json"),
                     dump(avatar_on_map()) + "\n")
    print(f"wrote the invitation popup and its row under {out}, and Resources/AvatarManagerMap.json")


if __name__ == "__main__":
    main()
