#!/usr/bin/env python3
"""Developer tool: contact sheets and a mock board made from the built sprites,
to look at the art as a player would see it.

    python3 tools/art/preview.py --sprites build/art/generated/Resources/Sprites --out build/art/preview

Writes contact_*.png and board_*.png (rendered with rsvg-convert) into --out.
"""

import argparse
import base64
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import borders  # noqa: E402
from svgkit import COLOURS  # noqa: E402

BG = ('<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
      '<stop offset="0" stop-color="#5b3f9e"/><stop offset="1" stop-color="#2f2466"/></linearGradient></defs>')


def sprite_info(path):
    with open(path, "rb") as f:
        data = f.read()
    w = int.from_bytes(data[16:20], "big")
    h = int.from_bytes(data[20:24], "big")
    return base64.b64encode(data).decode(), w, h


class Sheet:
    def __init__(self, sprites):
        self.sprites = sprites
        self.items = []

    def image(self, rel, x, y, scale=1.0):
        path = os.path.join(self.sprites, rel + ".png")
        if not os.path.exists(path):
            self.items.append(f'<rect x="{x}" y="{y}" width="20" height="20" fill="red"/>')
            return 0, 0
        data, w, h = sprite_info(path)
        self.items.append(f'<image x="{x}" y="{y}" width="{w * scale}" height="{h * scale}" '
                          f'href="data:image/png;base64,{data}"/>')
        return w, h

    def text(self, x, y, s, size=14, anchor="start"):
        self.items.append(f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size}" fill="#ffffff" '
                          f'text-anchor="{anchor}">{s}</text>')

    def render(self, out_png, width, height):
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">{BG}'
               f'<rect width="{width}" height="{height}" fill="url(#bg)"/>{"".join(self.items)}</svg>')
        tmp = out_png[:-4] + ".svg"
        with open(tmp, "w") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-o", out_png, tmp], check=True)
        print("wrote", out_png)


def grid_sheet(sprites, out, name, rows, cell=140, label_w=170, scale=1.0):
    """rows: list of (label, [sprite paths])."""
    sheet = Sheet(sprites)
    cols = max(len(r[1]) for r in rows)
    for r, (label, rels) in enumerate(rows):
        y = 10 + r * cell
        sheet.text(10, y + cell / 2, label)
        for c, rel in enumerate(rels):
            sheet.image(rel, label_w + c * cell, y, scale)
    sheet.render(os.path.join(out, name), label_w + cols * cell + 10, 20 + len(rows) * cell)


def contact_sheets(sprites, out):
    kinds = ["", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"]
    rows = [(c, [f"Cookies/{c}{k}" for k in kinds]) for c in COLOURS]
    rows.append(("rainbow / icons", ["Cookies/rainbow", "Items/column_row_breaker", "Items/generic_bomb_breaker",
                                     "Items/generic_x_breaker", "Items/marshmallow"]))
    grid_sheet(sprites, out, "contact_cookies.png", rows)

    rows = [("gingerbread", [f"Items/gingerbread_{k}" for k in range(1, 7)] + ["Items/gingerbread_generic"]),
            ("rock candy", [f"Items/rock_candy_{k}" for k in range(1, 7)] + ["Items/rock_candy_generic"]),
            ("chocolate", [f"Items/chocolate_{k}" for k in range(1, 7)]),
            ("waffle / cage", ["Items/waffle_1", "Items/waffle_2", "Items/waffle_3", "Items/cage_1",
                               "PlayScene/TileLayer/LightTile", "PlayScene/TileLayer/DarkTile",
                               "Items/collectible_box"])]
    grid_sheet(sprites, out, "contact_items.png", rows)

    rows = [(f"collectible {a}-{a + 4}", [f"Items/collectible_{k}" for k in range(a, a + 5)]) for a in (1, 6, 11, 16)]
    grid_sheet(sprites, out, "contact_collectibles.png", rows)

    rows = []
    for side, (prefix, firsts, seconds) in borders.SIDES.items():
        rows.append((side, [f"PlayScene/TileLayer/{side}/{prefix}{a}{b}" for a in firsts for b in seconds]))
    grid_sheet(sprites, out, "contact_borders.png", rows, cell=180, label_w=80)


def mock_board(sprites, out, name, layout, pieces, boxes=()):
    """layout: rows of '.' (no tile) or 'x' (tile). Borders follow the board's naming rule."""
    rows, cols = len(layout), len(layout[0])
    cell = 128
    margin = 80
    ppu = 128 / 0.96
    sheet = Sheet(sprites)

    def tile(i, j):
        return 0 <= i < rows and 0 <= j < cols and layout[i][j] != "."

    def place(rel, cx, cy):
        path = os.path.join(sprites, rel + ".png")
        _, w, h = sprite_info(path)
        sheet.image(rel, cx - w / 2, cy - h / 2)

    names = []
    for i in range(rows):
        for j in range(cols):
            if not tile(i, j):
                continue
            cx, cy = margin + j * cell + cell / 2, margin + i * cell + cell / 2
            place("PlayScene/TileLayer/" + ("LightTile" if (i + j) % 2 == 0 else "DarkTile"), cx, cy)
    pieces_at = {}
    for i in range(rows):
        for j in range(cols):
            if not tile(i, j):
                continue
            cx, cy = margin + j * cell + cell / 2, margin + i * cell + cell / 2
            b = 0.55 * ppu
            if not tile(i - 1, j):
                nm = borders.name_for("Top", tile(i - 1, j - 1), tile(i, j - 1), tile(i - 1, j + 1), tile(i, j + 1))
                names.append(("Top", nm, cx, cy - b))
            if not tile(i + 1, j):
                nm = borders.name_for("Bottom", tile(i + 1, j - 1), tile(i, j - 1), tile(i + 1, j + 1), tile(i, j + 1))
                names.append(("Bottom", nm, cx, cy + b))
            if not tile(i, j - 1):
                nm = borders.name_for("Left", tile(i - 1, j - 1), tile(i - 1, j), tile(i + 1, j - 1), tile(i + 1, j))
                names.append(("Left", nm, cx - b, cy))
            if not tile(i, j + 1):
                nm = borders.name_for("Right", tile(i - 1, j + 1), tile(i - 1, j), tile(i + 1, j + 1), tile(i + 1, j))
                names.append(("Right", nm, cx + b, cy))
            pieces_at[(i, j)] = (cx, cy)
    for side, nm, x, y in names:
        place(f"PlayScene/TileLayer/{side}/{nm}", x, y)
    for (i, j), stack in pieces.items():
        if (i, j) in pieces_at:
            for rel in stack:
                place(rel, *pieces_at[(i, j)])
    for i, j in boxes:  # exit boxes sit 0.76 units below their cell
        cx, cy = pieces_at[(i, j)]
        place("Items/collectible_box", cx, cy + 0.76 * ppu)
    w, h = 2 * margin + cols * cell, 2 * margin + rows * cell
    sheet.render(os.path.join(out, name), w, h)
    return {f"{s}/{nm}" for s, nm, _, _ in names}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sprites", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    contact_sheets(args.sprites, args.out)

    c = COLOURS
    pieces = {}
    for i in range(5):
        for j in range(5):
            pieces[(i, j)] = [f"Cookies/{c[(i * 2 + j) % 6]}"]
    pieces[(1, 1)] = ["Items/waffle_2", "Cookies/blue_row_breaker"]
    pieces[(1, 3)] = ["Cookies/red", "Items/cage_1"]
    pieces[(2, 2)] = ["Cookies/rainbow"]
    pieces[(3, 1)] = ["Items/chocolate_3"]
    pieces[(3, 3)] = ["Items/waffle_3", "Cookies/green_bomb_breaker"]
    pieces[(0, 2)] = ["Items/collectible_1"]
    used = mock_board(args.sprites, args.out, "board_5x5.png",
                      ["xxxxx", "xxxxx", "xx.xx", "xxxxx", "xxxx."], pieces,
                      boxes=[(4, 1), (4, 2)])
    used |= mock_board(args.sprites, args.out, "board_shapes.png",
                       ["..xx..", ".xxxx.", "xxxxxx", "xx..xx", "x.xx.x", "..xx.."], {})
    used |= mock_board(args.sprites, args.out, "board_diagonal.png",
                       ["x.x", ".x.", "x.x"], {(1, 1): ["Items/marshmallow"]})
    print(f"{len(used)} distinct border pieces used by the mock boards")


if __name__ == "__main__":
    main()
