#!/usr/bin/env python3
"""Writes the board's prefabs under assets/Resources/Prefabs/: every piece,
layer piece, tile, border piece, the node, the mask and the collectible box.

Developer tool: the build never runs it; the JSON is committed.

    python3 tools/levels/make_prefabs.py [--assets assets]

Each prefab shows its sprite (Sprites/<same folder>/<name>, drawn for 128 px per
0.96-unit cell with a centred pivot, see assets/art/README.md) on the sorting
layer of its kind, and carries the board component that reads it.
"""

import argparse
import json
import os

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]
PPU = 133.333

# Drawing order on the board, back to front: tile, border, waffle, piece, cage, exit box.
TILE_ORDER = 0
BORDER_ORDER = 10
BOX_ORDER = 10

SIDES = {
    "Top": ("top_", ("left_bevel_", "top_", "left_corner_"), ("right_bevel", "top", "right_corner")),
    "Bottom": ("bottom_", ("left_bevel_", "bottom_", "left_corner_"), ("right_bevel", "bottom", "right_corner")),
    "Left": ("left_", ("top_bevel_", "left_", "top_corner_"), ("bottom_bevel", "left", "bottom_corner")),
    "Right": ("right_", ("top_bevel_", "right_", "top_corner_"), ("bottom_bevel", "right", "bottom_corner")),
}


def sprite(path, layer, order=0):
    return {"type": "SpriteRenderer", "sprite": path, "pixelsPerUnit": PPU, "pivot": [0.5, 0.5],
            "sortingLayer": layer, "order": order}


def prefab(name, components):
    return {"name": name, "position": [0, 0, 0], "scale": [1, 1, 1], "components": components, "children": []}


def piece(folder, name):
    # A piece the player can touch: the touch query finds it by its collider.
    return prefab(name, [sprite(f"Sprites/{folder}/{name}", "Item"),
                         {"type": "CircleCollider2D", "radius": 0.45},
                         {"type": "Item"}])


def icon(folder, name):
    # Shown only in the target panel and by the flying counters: a picture, no piece.
    return prefab(name, [sprite(f"Sprites/{folder}/{name}", "Item")])


def all_prefabs():
    out = {}
    for c in COLOURS:
        for suffix in ("", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"):
            out[f"Cookies/{c}{suffix}"] = piece("Cookies", c + suffix)
    out["Cookies/rainbow"] = piece("Cookies", "rainbow")

    names = ["marshmallow"]
    names += [f"gingerbread_{k}" for k in range(1, 7)]
    names += [f"chocolate_{k}" for k in range(1, 7)]
    names += [f"rock_candy_{k}" for k in range(1, 7)]
    names += [f"collectible_{k}" for k in range(1, 21)]
    for n in names:
        out[f"Items/{n}"] = piece("Items", n)
    for n in ("gingerbread_generic", "rock_candy_generic", "column_row_breaker", "generic_bomb_breaker",
              "generic_x_breaker"):
        out[f"Items/{n}"] = icon("Items", n)
    for k in range(1, 4):
        out[f"Items/waffle_{k}"] = prefab(f"waffle_{k}", [sprite(f"Sprites/Items/waffle_{k}", "Waffle"),
                                                          {"type": "Waffle"}])
    out["Items/cage_1"] = prefab("cage_1", [sprite("Sprites/Items/cage_1", "Cage"), {"type": "Cage"}])
    out["Items/collectible_box"] = prefab("collectible_box",
                                          [sprite("Sprites/Items/collectible_box", "Cage", BOX_ORDER)])

    out["PlayScene/Node"] = prefab("Node", [sprite("Sprites/PlayScene/Node", "Tile", TILE_ORDER), {"type": "Node"}])
    out["PlayScene/Mask"] = prefab("Mask", [sprite("Sprites/PlayScene/Mask", "Tile", TILE_ORDER)])
    for t in ("LightTile", "DarkTile", "NoneTile"):
        out[f"PlayScene/TileLayer/{t}"] = prefab(t, [sprite(f"Sprites/PlayScene/TileLayer/{t}", "Tile", TILE_ORDER),
                                                     {"type": "Tile"}])
    for side, (prefix, firsts, seconds) in SIDES.items():
        for a in firsts:
            for b in seconds:
                n = prefix + a + b
                out[f"PlayScene/TileLayer/{side}/{n}"] = prefab(
                    n, [sprite(f"Sprites/PlayScene/TileLayer/{side}/{n}", "Tile", BORDER_ORDER)])
    return out


def dump(data):
    """One line per component, so a prefab reads at a glance."""
    one = lambda v: json.dumps(v, separators=(", ", ": "))
    comps = ",\n".join("  " + one(c) for c in data["components"])
    return (f'{{\n "name": {one(data["name"])},\n "position": {one(data["position"])},\n'
            f' "scale": {one(data["scale"])},\n "components": [\n{comps}\n ],\n'
            f' "children": {one(data["children"])}\n}}\n')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    args = ap.parse_args()
    root = os.path.join(os.path.normpath(args.assets), "Resources", "Prefabs")
    prefabs = all_prefabs()
    for rel, data in prefabs.items():
        path = os.path.join(root, rel + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(dump(data))
    print(f"wrote {len(prefabs)} prefabs to {root}")


if __name__ == "__main__":
    main()
