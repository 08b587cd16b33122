#!/usr/bin/env python3
"""Defines the hand-made levels 1 to 15 (the level designer's templates for them,
tools/levels/level_designer.py, which tunes and writes them) and writes the test
level 999 and the Tiled tile set for the editor (assets/tiled/).

Developer tool: the build never runs it. The level files are committed, and a
designer may edit them in the Tiled editor instead.

    python3 tools/levels/make_levels.py [--assets assets]
    build/<yours>/tools/levelcheck/sugartide-levelcheck

Grids below, one text row per board row:
- tiles: '#' playable (light and dark in a checker), 'L' light, 'D' dark,
  'x' no cell, 'p' pieces fall through but never rest, '0' empty;
- items, tokens separated by spaces: '.' random cookie, '-' nothing,
  b g o p r y a plain cookie (blue green orange purple red yellow), then
  '|' column, '=' row, '*' bomb, 'x' X breaker ('r|', 'gx'); 'RB' rainbow,
  'M' marshmallow, 'G' random gingerbread, 'Gb' .. 'Gy' gingerbread of a
  colour, 'C1' .. 'C6' chocolate, 'K' random rock candy, 'Kb' .. 'Ky' rock candy
  of a colour, '$1' .. '$20' collectibles;
- waffles: '.', '1', '2', '3'; cages: '.', 'c'.
Rows not given, or given as a single '.', are all '.' (random cookies, no
waffle, no cage).
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import tileset
from tileset import COLOURS, TILE_ID

LETTER = {c[0]: c for c in COLOURS}  # b g o p r y
KIND = {"": "", "|": "_column_breaker", "=": "_row_breaker", "*": "_bomb_breaker", "x": "_x_breaker"}

# Target types as level files write them.
SCORE, COOKIE, MARSHMALLOW, WAFFLE, COLLECTIBLE, COLUMN_ROW_BREAKER, BOMB_BREAKER, X_BREAKER, CAGE, \
    RAINBOW, GINGERBREAD, CHOCOLATE, ROCK_CANDY = range(1, 14)
BLUE, GREEN, ORANGE, PURPLE, RED, YELLOW = range(1, 7)


def item_name(token):
    if token == ".":
        return "random_item"
    if token == "-":
        return None
    if token == "RB":
        return "rainbow"
    if token == "M":
        return "marshmallow"
    if token == "G":
        return "generic_gingerbread"
    if token == "K":
        return "generic_rock_candy"
    if token[0] == "G" and token[1:] in LETTER:
        return LETTER[token[1:]] + "_gingerbread"
    if token[0] == "K" and token[1:] in LETTER:
        return LETTER[token[1:]] + "_rock_candy"
    if token[0] == "C" and token[1:].isdigit():
        return "chocolate_" + token[1:]
    if token[0] == "$":
        return "collectible_" + token[1:]
    if token[0] in LETTER and token[1:] in KIND:
        return LETTER[token[0]] + KIND[token[1:]]
    raise ValueError(f"unknown item token {token!r}")


def cell(name):
    return 0 if name is None else TILE_ID[name] + 1


class Level:
    def __init__(self, number, width, height, moves, targets, text, colours=(1, 1, 1, 1, 0, 0),
                 stars=None, tiles=None, items=None, waffles=None, cages=None, cake=None, **extra):
        self.number, self.width, self.height, self.moves = number, width, height, moves
        self.targets, self.text, self.colours = targets, text, colours
        # Star scores per move, tuned on the bot: a random player wins with about 200 a
        # move (the finale adds the most); 50, 200 and 400 a move make one star any
        # win, two an ordinary one and three a good one.
        self.stars = stars or tuple(moves * f for f in (50, 200, 400))
        self.cake = cake if cake is not None else (number - 1) % 5 + 1
        self.extra = extra
        self.tiles = self.rows(tiles, "#", single=True)
        self.items = self.rows(items, ".")
        self.waffles = self.rows(waffles, ".", single=True)
        self.cages = self.rows(cages, ".", single=True)

    def rows(self, text, fill, single=False):
        given = [] if text is None else [r for r in text.strip("\n").split("\n")]
        out = []
        for i in range(self.height):
            row = given[i].strip() if i < len(given) else ""
            parts = list(row.replace(" ", "")) if single else row.split()
            if not parts or parts == [fill]:  # a row left out, or written as one '.'
                parts = [fill] * self.width
            if len(parts) != self.width:
                raise ValueError(f"level {self.number}: row {i} has {len(parts)} cells, not {self.width}: {row!r}")
            out.append(parts)
        if len(given) > self.height:
            raise ValueError(f"level {self.number}: {len(given)} rows given, the board has {self.height}")
        return out

    def layer_data(self):
        tile, waffle, item, cage = [], [], [], []
        for i in range(self.height):
            for j in range(self.width):
                t = self.tiles[i][j]
                playable = t in "#LD"
                name = {"#": "light_tile" if (i + j) % 2 == 0 else "dark_tile", "L": "light_tile",
                        "D": "dark_tile", "x": "none_tile", "p": "pass_through_tile", "0": None}[t]
                tile.append(cell(name))
                w = self.waffles[i][j]
                waffle.append(cell(None if w == "." else f"waffle_{w}"))
                token = self.items[i][j]
                # Cells that can hold no piece are written empty (the board would ignore them).
                item.append(cell(item_name(token)) if playable else 0)
                cage.append(cell("cage_1" if self.cages[i][j] == "c" else None))
        return {"tile_layer": tile, "waffle_layer": waffle, "item_layer": item, "cage_layer": cage}

    def properties(self):
        p = {
            "cookies": ",".join(str(f) for f in self.colours),
            "cookies_weight": ",".join("10" if f else "0" for f in self.colours),
            "moves": str(self.moves),
            "score_1_star": str(self.stars[0]),
            "score_2_star": str(self.stars[1]),
            "score_3_star": str(self.stars[2]),
            "cake": str(self.cake),
            "target_text": self.text,
        }
        for n in range(4):
            t = self.targets[n] if n < len(self.targets) else ()
            p[f"target_{n + 1}"] = ",".join(str(v) for v in t)
        for key, value in self.extra.items():
            p[key] = value if isinstance(value, str) else ",".join(str(v) for v in value)
        return p

    def tiled_map(self):
        layers = []
        for lid, (name, data) in enumerate(self.layer_data().items(), 1):
            layers.append({"data": data, "height": self.height, "id": lid, "name": name, "opacity": 1,
                           "type": "tilelayer", "visible": True, "width": self.width, "x": 0, "y": 0})
        props = [{"name": k, "type": "string", "value": v} for k, v in sorted(self.properties().items())]
        return {
            "compressionlevel": -1,
            "height": self.height,
            "infinite": False,
            "layers": layers,
            "nextlayerid": len(layers) + 1,
            "nextobjectid": 1,
            "orientation": "orthogonal",
            "properties": props,
            "renderorder": "right-down",
            "tiledversion": "1.8.2",
            "tileheight": 128,
            "tilesets": [tileset.embedded("../../")],
            "tilewidth": 128,
            "type": "map",
            "version": "1.8",
            "width": self.width,
        }


def dump_map(m, width):
    """JSON with one board row per line in the layer data, so diffs stay readable."""
    rows = {}
    for n, layer in enumerate(m["layers"]):
        data = layer["data"]
        key = f"@@DATA{n}@@"
        lines = [", ".join(str(v) for v in data[i:i + width]) for i in range(0, len(data), width)]
        rows[key] = "[\n   " + ",\n   ".join(lines) + "]"
        layer["data"] = key
    text = json.dumps(m, indent=1, ensure_ascii=False)
    for key, value in rows.items():
        text = text.replace(f'"{key}"', value)
    return text + "\n"


# ---------------------------------------------------------------- the levels
#
# Levels 1 to 5 carry the pieces their tutorial steps point at (the taught swap
# is given as node orders, row x width + column, so the board widths matter):
#   1 (9 wide): nodes 5 and 14 swapped down/up make a red row.
#   2 (7 wide): 10/17 make a blue row of four, then 19/26 a green row of four.
#   3 (8 wide): 14/22, 38/46, 18/26 and 26/34 each make a row of three.
#   4 (9 wide): 36/37 and 52/53 swapped right/left make columns of three.
#   5 (9 wide): 42/43 swapped right/left makes a red column of five (a rainbow).

LEVELS = [
    # Five colours at least: with four, refills of big blasts keep making runs of
    # four and more, and a cascade can go on for a minute.
    Level(1, 9, 9, moves=20, colours=(1, 1, 1, 0, 1, 1),
          targets=[(COOKIE, 12, RED)], text="Collect 12 red hearts!", items="""
. . . . . r . . .
. . . r r y . . .
"""),

    Level(2, 7, 9, moves=22, colours=(1, 1, 1, 1, 0, 1),
          targets=[(COOKIE, 12, BLUE), (COOKIE, 12, GREEN)], text="Four in a row makes a striped sweet!",
          items="""
. . . . . . .
. . . b . . .
. b b o b g .
. . . g g p g
"""),

    # The holes split the top in two, so the cascades of the first two taught
    # swaps (right) cannot reach the pieces of the last two (left). Every sweet a
    # taught swap moves, or that falls onto a later one's cells, is placed: the
    # swapped sweets make no run but the taught one, whatever the random ones are.
    Level(3, 8, 9, moves=22, colours=(1, 1, 1, 0, 1, 1),
          targets=[(WAFFLE, 10)], text="Break the waffles under the sweets!",
          tiles="""
###x####
###x####
###x####
###x####
###x####
###x####
########
########
########
""", items="""
. . b . . . g .
. . y . g r y o
y b g . y y b g
g g o . o b g y
o o r . b g r y
. . . . r r o g
""", waffles="""
........
........
........
........
.11.111.
.11.111.
"""),

    Level(4, 9, 9, moves=22, colours=(1, 1, 1, 1, 1, 0),
          targets=[(MARSHMALLOW, 8), (COOKIE, 12, PURPLE)], text="Clear the marshmallows next to your matches!",
          marshmallow_more_than_target="2",
          tiles="""
x#######x
#########
#########
#########
#########
#########
#########
#########
x#######x
""", items="""
- . . . M . . . -
. . . . . . . . .
. . . . . . . . .
. . . . . . . . o
p b . . . . . M o
. p . . . . . o g
. p M . . . . . .
. . M . M . M . .
- . . M . M . . -
"""),

    Level(5, 9, 9, moves=20, colours=(1, 1, 1, 1, 1, 0),
          targets=[(RAINBOW, 1), (COOKIE, 15, RED)], text="Five in a line makes a rainbow sweet!",
          items="""
. . . . . . . . .
. . . . . . . . .
. . . . . . . r .
. . . . . . . r .
. . . . . . r b .
. . . . . . . r .
. . . . . . . r .
"""),

    Level(6, 9, 9, moves=25, colours=(1, 1, 1, 1, 1, 0),
          targets=[(CAGE, 8), (WAFFLE, 12)], text="Free the caged sweets and break the waffles!",
          tiles="""
xx#####xx
#########
#########
#########
#########
#########
#########
#########
xx#####xx
""", waffles="""
.........
....2....
.........
.........
.........
.........
.........
..22222..
.........
""", cages="""
.........
.........
.........
...ccc...
...c.c...
...ccc...
.........
.........
.........
"""),

    Level(7, 9, 10, moves=25, colours=(1, 1, 1, 0, 1, 1),
          targets=[(CHOCOLATE, 10), (COOKIE, 15, GREEN)], text="Crack the chocolate, one layer at a time!",
          tiles="""
#########
#########
#########
#########
#########
ppp###ppp
#########
#########
#########
#########
""", items="""
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
- - - . . . - - -
. . . . . . . . .
. . . . . . . . .
. C1 . C2 . C2 . C1 .
C1 . . . C2 . . . C1
"""),

    Level(8, 9, 9, moves=25, colours=(1, 1, 1, 1, 1, 0),
          targets=[(COLLECTIBLE, 3, 1), (COOKIE, 15, GREEN)], text="Bring the cherries down to the trays!",
          collectible_collect_marker="0,1,2,3,4,5,6,7,8", collectible_generate_marker="1,4,7",
          collectible_max_on_board="2", items="""
. . . . . . . . .
. . . . $1 . . . .
"""),

    Level(9, 9, 9, moves=25, colours=(1, 1, 1, 1, 1, 0),
          targets=[(GINGERBREAD, 5)], text="Stop the gingerbread men before they climb out!",
          gingerbread="1,1,1,1,1,0", gingerbread_weight="10,10,10,10,10,0",
          gingerbread_max_on_board="2", gingerbread_generate_marker="1,4,7", items="""
.
.
.
.
.
.
.
. Gr . . . . . . .
. . . . G . . . .
"""),

    Level(10, 9, 9, moves=28, colours=(1, 1, 1, 1, 1, 0),
          targets=[(ROCK_CANDY, 8), (BOMB_BREAKER, 2)], text="Rock candy breaks only next to its own colour!",
          items="""
.
.
.
.
.
.
. K . Kb . Kg . K .
. . Ko . K . Kr . .
K . . . . . . . K
"""),

    Level(11, 9, 9, moves=25, colours=(1, 1, 1, 1, 1, 0),
          targets=[(X_BREAKER, 2), (COLUMN_ROW_BREAKER, 3), (WAFFLE, 9)],
          text="Cross two lines to make an X sweet!", items="""
b| . . . . . . . g=
""", waffles="""
.........
.........
.........
....3....
...3.3...
.........
.........
.........
.........
"""),

    Level(12, 8, 10, moves=30, colours=(1, 1, 1, 1, 0, 1),
          targets=[(COLLECTIBLE, 2, 12), (COLLECTIBLE, 2, 3), (COOKIE, 16, YELLOW), (SCORE, 0)],
          text="Drop the lollipops and keys into the trays!",
          collectible_collect_marker="0,1,2,5,6,7", collectible_collect_node_marker="59,60",
          collectible_generate_marker="3,4", collectible_max_on_board="2",
          tiles="""
########
########
########
########
########
########
########
########
###xx###
###xx###
""", items="""
. . . $12 $3 . . .
""", waffles="""
........
........
........
........
........
3......3
........
........
........
........
"""),

    Level(13, 9, 9, moves=34, colours=(1, 1, 1, 1, 1, 0),
          targets=[(CHOCOLATE, 20), (MARSHMALLOW, 6)], text="A mountain of chocolate!",
          marshmallow_more_than_target="2", items="""
.
.
.
. . . M . M . . .
. . . . C6 . . . .
.
. . C3 . . . C4 . .
. M . . C5 . . M .
C1 . . . . . . . C1
"""),

    Level(14, 9, 9, moves=30, colours=(1, 1, 1, 1, 1, 0),
          targets=[(GINGERBREAD, 6), (CAGE, 6)], text="Cages hold the gingerbread men back!",
          gingerbread="1,1,1,1,1,0", gingerbread_weight="10,10,10,10,10,0",
          gingerbread_max_on_board="2", gingerbread_generate_marker="0,2,4,6,8", items="""
.
.
.
.
.
.
.
.
. . Gb . . . Gg . .
""", cages="""
.........
.........
.........
.ccc.ccc.
.........
.........
.........
.........
.........
"""),

    Level(15, 9, 10, moves=38, colours=(1, 1, 1, 1, 1, 1),
          targets=[(COLLECTIBLE, 2, 20), (WAFFLE, 15), (ROCK_CANDY, 4), (CAGE, 4)],
          text="Everything at once: good luck!",
          collectible_collect_marker="0,1,2,3,4,5,6,7,8", collectible_generate_marker="1,7",
          collectible_max_on_board="2", tiles="""
x#######x
#########
#########
#########
#########
#########
#########
#########
#########
#########
""", items="""
- . . . . . . . -
.
.
.
.
K . . . . . . . K
. . K . . . K . .
""", waffles="""
.........
.........
.........
.........
.........
.........
.........
.........
..33333..
.........
""", cages="""
.........
.........
.........
.c.c.c.c.
.........
.........
.........
.........
.........
.........
"""),

    # The test level: a showcase of every border, layer and piece kind.
    Level(999, 9, 11, moves=40, colours=(1, 1, 1, 1, 1, 1), cake=1,
          targets=[(COOKIE, 10, BLUE), (WAFFLE, 11), (CAGE, 4), (COLLECTIBLE, 1, 12)],
          text="The test level: everything on one board",
          collectible_collect_marker="1,2,3,4,5,6,7", collectible_collect_node_marker="20,24,67,81,89",
          collectible_generate_marker="1,7", collectible_max_on_board="2",
          gingerbread="1,1,1,1,1,1", gingerbread_weight="10,10,10,10,10,10",
          gingerbread_max_on_board="1", gingerbread_generate_marker="1,7",
          marshmallow_more_than_target="1",
          tiles="""
x###x###x
#########
#########
##x###x##
#########
####p####
#########
#########
####x####
#########
x#######x
""", items="""
- b g o - p r y -
b| g| o| p| r| y| RB . .
o= p= r= y= b= g= . $12 .
r* y* - b* g* o* - p* .
yx bx gx ox px rx . . .
. . . . - . . . .
Gb G . Go . K . Kr .
. . M . . . M . .
C2 . C3 . - . C4 . C5
. C6 . Gp C1 Ky . K .
- . . . . . . . -
""", waffles="""
.........
.........
.........
.........
.........
.........
111...111
.........
2.......3
.........
.........
""", cages="""
.........
.........
.........
.........
c.......c
.........
.........
.........
.........
.........
.c.....c.
"""),
]


def resting_exits(tiles, width, height):
    """Where a falling collectible stops, as (columns, node orders): the columns whose
    bottom cell holds pieces, and the cells with a hole under them (past any
    pass-through cells). A collectible left where no tray is could only leave by a
    lucky swap, or never (above a notch at the side of the board)."""
    solid = lambda i, j: tiles[i][j] in "#LD"
    columns = [j for j in range(width) if solid(height - 1, j)]
    ledges = []
    for i in range(height - 1):
        for j in range(width):
            if not solid(i, j):
                continue
            k = i + 1
            while k < height and tiles[k][j] == "p":
                k += 1
            if (k < height and not solid(k, j)) or (k == height and k > i + 1):
                ledges.append(i * width + j)
    return columns, ledges


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    args = ap.parse_args()
    assets = os.path.normpath(args.assets)

    # Levels 1 to 15 are the level designer's templates: it tunes and pins them
    # (level_designer.py). Only the test level is written here.
    levels_dir = os.path.join(assets, "Resources", "Levels")
    os.makedirs(levels_dir, exist_ok=True)
    for level in LEVELS:
        if level.number != 999:
            continue
        with open(os.path.join(levels_dir, f"{level.number}.json"), "w") as f:
            f.write(dump_map(level.tiled_map(), level.width))

    tiled_dir = os.path.join(assets, "tiled")
    images = os.path.join(tiled_dir, "images")
    os.makedirs(images, exist_ok=True)
    with open(os.path.join(tiled_dir, "sugartide.tsx"), "w") as f:
        f.write(tileset.tsx("../"))
    for name, art in tileset.WRAPPED_ART.items():
        with open(os.path.join(images, name + ".svg"), "w") as f:
            f.write(tileset.wrapper_svg(art))
    for name, svg in tileset.EDITOR_SVGS.items():
        with open(os.path.join(images, name + ".svg"), "w") as f:
            f.write(svg)
    print(f"wrote the test level to {levels_dir} and the tile set to {tiled_dir}")


if __name__ == "__main__":
    main()
