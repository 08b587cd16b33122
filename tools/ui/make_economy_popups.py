#!/usr/bin/env python3
"""Writes the economy's popup prefabs under assets/Resources/Popups/: lives,
daily reward (and its day card), lucky spin, the coin shops of the map and the
play scene, and the booster stock.

Developer tool: the build never runs it; the JSON is committed.

    python3 tools/ui/make_economy_popups.py [--assets assets]

Laid out on the 1080 x 1920 reference canvas with the building blocks of
make_popups.py; the economy's own art is under Sprites/UI/Economy/
(tools/art/economy.py). The named parts are the ones the screens' components
look up (game/ui/economy/, game/progress/ShopManager.h, FortuneWheelManager.h).
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_popups import (BUTTON_BORDER, DEEP_PINK, PLATE_BORDER, WHITE, button, image, node, panel,  # noqa: E402
                         popup, rect, ribbon, text, write_prefabs)

ECON = "Sprites/UI/Economy/"
PLUM = "#7a2a6a"
DIM = "#1a0a2eb3"


def eimage(sprite, color=None, preserve=True, raycast=None):
    c = {"type": "Image", "sprite": ECON + sprite}
    if color:
        c["color"] = color
    if preserve:
        c["preserveAspect"] = True
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def label(name, value, size, box, pos=(0, 0), color=WHITE, outline=DEEP_PINK, width=5, align="MiddleCenter"):
    return node(name, [rect(box, pos), text(value, size, color, outline, width, align=align)])


def pic(name, sprite, box, pos=(0, 0), rotation=None):
    return node(name, [rect(box, pos), eimage(sprite, raycast=False)], rotation=rotation)


def close_button(pos):
    return node("CloseButton", [rect((120, 120), pos), eimage("close"), {"type": "Button"}])


def small_button(name, sprite, size, pos, value, lip, font=54):
    return node(name, [rect(size, pos), image(sprite, border=BUTTON_BORDER), {"type": "Button"}],
                [node("ButtonText", [rect((size[0] - 40, size[1] - 30), (0, 6)), text(value, font, WHITE, lip, 5)])])


def plate(name, box, pos, children):
    return node(name, [rect(box, pos), image("plate", border=PLATE_BORDER, raycast=False)], children)


def coin_plate(name, text_name, value, box, pos):
    return plate(name, box, pos, [
        pic("Coin", "coin", (96, 96), (-box[0] / 2 + 70, 0)),
        label(text_name, value, 60, (box[0] - 150, 90), (40, 0), outline="#2a0d3a"),
    ])


def video_button(pos, caption="x15", caption_name=None):
    children = [pic("Icon", "video", (96, 96), (-70, 4))]
    if caption_name:
        children.append(label(caption_name, caption, 52, (150, 80), (50, 4), outline="#1d3f8a"))
    return node("AdButton", [rect((300, 140), pos), image("button_green", border=BUTTON_BORDER), {"type": "Button"}],
                children)


# ---------------------------------------------------------------- lives

def life_popup():
    dialog = node("Dialog", [rect((920, 1100), (0, 40))], [
        # Tall enough for the video row; LifePopup shortens it to what shows.
        panel((900, 1060), (0, -80)),
        ribbon(820, (0, 440), "Title", "Lives", 88),
        pic("Heart", "heart", (300, 266), (0, 220)),
        label("LifeRemain", "Life: 5/5", 72, (800, 100), (0, 40), color="#ff4d7a", outline="#7a0f38", width=6),
        label("Countdown", "Lives are full", 52, (800, 80), (0, -50), color=PLUM, width=0),
        coin_plate("PricePanel", "RecoveryCost", "30", (300, 120), (0, -160)),
        small_button("RecoveryButton", "button_green", (360, 150), (-190, -330), "Refill", "#1d6e27", 60),
        small_button("SingleLifeButton", "button_orange", (360, 150), (190, -330), "+1 Life", "#9c4208", 60),
        video_button((0, -505), "+1", "VideoLife"),
        close_button((400, 400)),
    ])
    return popup("LifePopup", DIM, [{"type": "LifePopup"}], [dialog])


# ---------------------------------------------------------------- daily reward

def daily_card():
    return {"name": "DailyRewardCard", "position": [0, 0, 0], "scale": [1, 1, 1],
            "components": [rect((190, 250)), {"type": "DailyRewardUI"}],
            "children": [
                node("Background", [rect((190, 250)), eimage("card_locked", preserve=False)]),
                label("Day", " Day 1 ", 40, (190, 60), (0, 86), color=PLUM, width=0),
                pic("Coin", "coin", (90, 90), (0, 10)),
                label("Reward", "20", 54, (190, 70), (0, -74), outline="#8a5200", width=5),
                pic("Tick", "tick", (68, 68), (56, -2)),
            ]}


def daily_popup():
    reward_panel = node("PanelReward", [rect((760, 660), (0, 0))], [
        panel((740, 640)),
        label("Title", "You won!", 80, (640, 110), (0, 220), color="#ff8a1e", outline=DEEP_PINK, width=7),
        pic("Coin", "pack_2", (220, 180), (0, 80)),
        label("RewardText", "+20", 90, (600, 120), (0, -60), color="#ffc21f", outline="#8a5200", width=7),
        small_button("RewardOk", "button_green", (320, 130), (0, -205), "Great!", "#1d6e27"),
    ])
    tests = node("TestButtons", [rect((900, 110), (0, -640))], [
        small_button("ResetButton", "button_orange", (260, 100), (-290, 0), "Reset", "#9c4208", 40),
        small_button("AdvanceDayButton", "button_orange", (260, 100), (0, 0), "+1 Day", "#9c4208", 40),
        small_button("AdvanceHourButton", "button_orange", (260, 100), (290, 0), "+1 Hour", "#9c4208", 40),
    ])
    dialog = node("Dialog", [rect((960, 1200), (0, 60))], [
        panel((940, 1060), (0, -40)),
        ribbon(840, (0, 480), "Title", "Daily Reward", 80),
        label("Subtitle", "Come back every day for more coins", 40, (860, 70), (0, 350), color=PLUM, width=0),
        node("Cards", [rect((840, 560), (0, 40))]),
        small_button("ClaimButton", "button_green", (420, 160), (0, -380), "Claim", "#1d6e27", 68),
        label("TimeDue", "Return in 23:59:59 to claim your reward", 46, (820, 140), (0, -380), color=PLUM, width=0),
        close_button((420, 460)),
        reward_panel,
        tests,
    ])
    return popup("DailyRewardsPopup", DIM, [{"type": "DailyRewardsInterface"}], [dialog])


# ---------------------------------------------------------------- lucky spin

# Prize pictures of the default sectors 1..8, clockwise from the top.
SECTOR_PRIZES = ["prize_five_moves", "prize_single_breaker", "prize_bomb_begin", "prize_column_breaker",
                 "prize_rainbow_breaker", "prize_oven_breaker", "prize_rainbow_begin", "prize_row_breaker"]


def spin_popup():
    import math
    prizes = []
    for k, sprite in enumerate(SECTOR_PRIZES):
        a = math.radians(k * 45)
        r = 230
        prizes.append(pic(f"Prize{k + 1}", sprite, (130, 130), (round(r * math.sin(a), 1), round(r * math.cos(a), 1)),
                          rotation=-k * 45))
    wheel = node("Circle", [rect((720, 720), (0, 0)), eimage("wheel", raycast=False)], prizes)
    badge = node("CoinsDeltaImage", [rect((300, 130), (0, -345))], [
        node("Plate", [rect((300, 130)), image("plate", border=PLATE_BORDER, raycast=False)]),
        node("PrizeImage", [rect((100, 100), (-80, 0)), eimage("coin", raycast=False)]),
        label("DeltaCoinsText", "+1", 70, (160, 100), (50, 0), color="#fff06a", outline="#7a2a00", width=6),
    ])
    timer = node("NextTurnTimerWrapper", [rect((880, 90), (0, -460))], [
        label("NextFreeTurnTimerText", "Spin Free & Win Prize..!", 50, (880, 90), color=PLUM, width=0),
    ])
    paid = node("PaidTurnButton", [rect((420, 160), (0, -590)), image("button_orange", border=BUTTON_BORDER),
                                   {"type": "Button"}], [
        label("ButtonText", "Spin", 64, (200, 120), (-70, 6), outline="#9c4208", width=6),
        pic("Coin", "coin", (80, 80), (60, 6)),
        label("PaidTurnCost", "25", 56, (100, 100), (135, 6), outline="#9c4208", width=5),
    ])
    dialog = node("Dialog", [rect((1000, 1500), (0, 20))], [
        panel((980, 1380), (0, -40)),
        ribbon(840, (0, 640), "Title", "Lucky Spin", 84),
        coin_plate("Coins", "CurrentCoinsText", "0", (320, 120), (-250, 490)),
        node("WheelArea", [rect((760, 760), (0, 40))], [wheel, pic("Pointer", "pointer", (110, 146), (0, 400))]),
        badge,
        timer,
        small_button("FreeTurnButton", "button_green", (420, 160), (0, -590), "Spin Free", "#1d6e27", 64),
        paid,
        video_button((320, 490), "x15", "VideoCoinText"),
        close_button((440, 620)),
    ])
    return popup("LuckySpinPopup", DIM, [{"type": "FortuneWheelManager"}], [dialog])


# ---------------------------------------------------------------- coin shop

def shop_popup(name, play_scene):
    rows = []
    for k in range(1, 6):
        y = 380 - (k - 1) * 170
        rows.append(node(f"Pack{k}", [rect((860, 160), (0, y)), image("plate", border=PLATE_BORDER, color="#ffffff", raycast=False)], [
            pic("Picture", f"pack_{k}", (170, 140), (-330, 0)),
            label(f"Coin{k}", "<size=70>x</size>100", 84, (330, 120), (-70, 0), color="#ffc21f", outline="#8a5200", width=6),
            node(f"Buy{k}", [rect((280, 130), (270, 0)), image("button_green", border=BUTTON_BORDER), {"type": "Button"}],
                 [label(f"Cost{k}", "$0.99", 54, (240, 100), (0, 6), outline="#1d6e27", width=5)]),
        ]))
    extra = node("Extras", [rect((860, 170), (0, -520))], [
        node("AdButton", [rect((400, 150), (-220, 0)), image("button_orange", border=BUTTON_BORDER), {"type": "Button"}], [
            pic("Icon", "video", (90, 90), (-120, 4)),
            label("VideoCoin", "<size=70>x</size>15", 64, (220, 110), (50, 4), outline="#9c4208", width=5),
        ]),
        small_button("LoginButton", "button_orange", (400, 150), (220, 0), "Log in: +100", "#9c4208", 46),
    ])
    children = [
        panel((960, 1400), (0, -40)),
        ribbon(840, (0, 640), "Title", "Coin Shop", 84),
        label("Subtitle", "Any pack also turns the ads off", 44, (820, 80), (0, 520), color=PLUM, width=0),
        *rows,
        extra,
        close_button((430, 620)),
    ]
    if play_scene:
        children.append(coin_plate("Coins", "CoinAmount", "0", (320, 120), (0, -720)))
    dialog = node("Dialog", [rect((980, 1500), (0, 20))], children)
    shop = {"type": "ShopManager"}
    if play_scene:
        shop["playScene"] = True
    return popup(name, DIM, [shop], [dialog])


# ---------------------------------------------------------------- booster stock

BOOSTERS = [("SingleBreaker", "prize_single_breaker", "Hammer"), ("RowBreaker", "prize_row_breaker", "Row"),
            ("ColBreaker", "prize_column_breaker", "Column"), ("RainbowBreaker", "prize_rainbow_breaker", "Rainbow"),
            ("OvenBreaker", "prize_oven_breaker", "Oven"), ("BeginFiveMoves", "prize_five_moves", "+5 Moves"),
            ("BeginRainbow", "prize_rainbow_begin", "Start Rainbow"), ("BeginBombBreaker", "prize_bomb_begin", "Start Bomb")]


def package_popup():
    rows = []
    for i, (part, sprite, title) in enumerate(BOOSTERS):
        col, row = i % 2, i // 2
        x, y = -215 + col * 430, 250 - row * 170
        rows.append(node(f"Row{part}", [rect((410, 150), (x, y)), image("plate", border=PLATE_BORDER, color="#ffffff", raycast=False)], [
            pic("Icon", sprite, (120, 120), (-135, 0)),
            label("Name", title, 34, (260, 60), (60, 30), color=WHITE, outline="#2a0d3a", width=3),
            label(part, "x2", 56, (230, 70), (50, -28), color="#fff06a", outline="#7a2a00", width=5),
        ]))
    dialog = node("Dialog", [rect((960, 1080), (0, 40))], [
        panel((940, 960), (0, -40)),
        ribbon(840, (0, 430), "Title", "My Boosters", 84),
        *rows,
        close_button((420, 420)),
    ])
    return popup("PackagePopup", DIM, [{"type": "Package"}], [dialog])


PREFABS = [life_popup(), daily_card(), daily_popup(), spin_popup(), shop_popup("ShopPopupMap", False),
           shop_popup("ShopPopupPlay", True), package_popup()]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    out = write_prefabs(ap.parse_args().assets, PREFABS)
    print(f"wrote {len(PREFABS)} prefabs under {out}")


if __name__ == "__main__":
    main()
