"""The shared tile set of every level file, and its pictures for the editor.

The tile ids are fixed: level files store id + 1 in their cells, so new
pictures may only be added at the end. The same list is compiled into the
game (game/core/TileNames.cpp); sugartide-levelcheck fails when a level's
embedded tile set differs from it.

Each picture's base name is the name the loader understands. Where the board
art (assets/art/) already has that name, the tile set points straight at it;
otherwise at a small SVG in assets/tiled/images/ that either shows the board
art under the loader's name or is an editor-only picture (holes, random
pieces).
"""

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]


def item_names():
    """The 73 piece names, in ITEM_TYPE value order (1..73)."""
    names = ["random_item", "rainbow"]
    for c in COLOURS:
        names += [c, f"{c}_column_breaker", f"{c}_row_breaker", f"{c}_bomb_breaker"]
    names += ["marshmallow", "generic_gingerbread"]
    names += [f"{c}_gingerbread" for c in COLOURS]
    names += [f"chocolate_{n}" for n in range(1, 7)]
    names += ["generic_rock_candy"]
    names += [f"{c}_rock_candy" for c in COLOURS]
    names += [f"{c}_x_breaker" for c in COLOURS]
    names += [f"collectible_{n}" for n in range(1, 21)]
    assert len(names) == 73
    return names


TILE_NAMES = (["none_tile", "pass_through_tile", "light_tile", "dark_tile",
               "waffle_1", "waffle_2", "waffle_3", "cage_1"] + item_names())
TILE_ID = {name: i for i, name in enumerate(TILE_NAMES)}

# Pictures that are the board art under another name: loader name -> art path.
WRAPPED_ART = {
    "light_tile": "PlayScene/TileLayer/LightTile.svg",
    "dark_tile": "PlayScene/TileLayer/DarkTile.svg",
    "generic_gingerbread": "Items/gingerbread_generic.svg",
    "generic_rock_candy": "Items/rock_candy_generic.svg",
}
for k, c in enumerate(COLOURS, 1):
    WRAPPED_ART[f"{c}_gingerbread"] = f"Items/gingerbread_{k}.svg"
    WRAPPED_ART[f"{c}_rock_candy"] = f"Items/rock_candy_{k}.svg"

# Pictures only the editor shows.
EDITOR_ONLY = ["none_tile", "pass_through_tile", "random_item"]


def picture(name):
    """Path of a tile's picture, relative to assets/."""
    if name in WRAPPED_ART or name in EDITOR_ONLY:
        return f"tiled/images/{name}.svg"
    if name.startswith(("waffle_", "cage_", "marshmallow", "chocolate_", "collectible_")):
        return f"art/Items/{name}.svg"
    return f"art/Cookies/{name}.svg"


def wrapper_svg(art_path):
    # Relative to assets/tiled/images/.
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="128" height="128" viewBox="0 0 128 128">'
            f'<image width="128" height="128" xlink:href="../../art/{art_path}"/></svg>\n')


EDITOR_SVGS = {
    # a hole: no cell at all
    "none_tile": (
        '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
        '<rect x="4" y="4" width="120" height="120" rx="10" fill="#4a4458" stroke="#1f1b28" stroke-width="4"/>'
        '<path d="M34 34L94 94M94 34L34 94" stroke="#d94b5a" stroke-width="12" stroke-linecap="round"/>'
        '</svg>\n'),
    # pieces fall through, none rests here
    "pass_through_tile": (
        '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
        '<rect x="4" y="4" width="120" height="120" rx="10" fill="#b9d7f0" fill-opacity=".45" '
        'stroke="#4f86b8" stroke-width="4" stroke-dasharray="12 8"/>'
        '<g fill="none" stroke="#2f6fa8" stroke-width="10" stroke-linecap="round" stroke-linejoin="round">'
        '<path d="M40 30L64 54L88 30"/><path d="M40 70L64 94L88 70"/></g></svg>\n'),
    # a cookie of a random colour, drawn by the level's weights
    "random_item": (
        '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
        '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
        '<stop offset="0" stop-color="#4f8df5"/><stop offset=".2" stop-color="#52c46b"/>'
        '<stop offset=".4" stop-color="#f5a23a"/><stop offset=".6" stop-color="#a15be0"/>'
        '<stop offset=".8" stop-color="#ea4f5c"/><stop offset="1" stop-color="#f3d545"/>'
        '</linearGradient></defs>'
        '<circle cx="64" cy="64" r="50" fill="url(#g)" stroke="#ffffff" stroke-width="6"/>'
        '<text x="64" y="86" font-family="sans-serif" font-size="64" font-weight="bold" '
        'text-anchor="middle" fill="#ffffff" stroke="#333" stroke-width="3">?</text></svg>\n'),
}


def tsx(image_prefix):
    """The tile set as a Tiled .tsx file; image paths start with image_prefix."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<tileset version="1.8" tiledversion="1.8.2" name="sugartide" tilewidth="128" '
             f'tileheight="128" tilecount="{len(TILE_NAMES)}" columns="0">',
             ' <grid orientation="orthogonal" width="1" height="1"/>']
    for i, name in enumerate(TILE_NAMES):
        lines.append(f' <tile id="{i}">')
        lines.append(f'  <image width="128" height="128" source="{image_prefix}{picture(name)}"/>')
        lines.append(' </tile>')
    lines.append('</tileset>')
    return "\n".join(lines) + "\n"


def embedded(image_prefix):
    """The tile set as embedded in a Tiled JSON map."""
    return {
        "columns": 0,
        "firstgid": 1,
        "grid": {"height": 1, "orientation": "orthogonal", "width": 1},
        "margin": 0,
        "name": "sugartide",
        "spacing": 0,
        "tilecount": len(TILE_NAMES),
        "tileheight": 128,
        "tiles": [{"id": i, "image": image_prefix + picture(name), "imageheight": 128, "imagewidth": 128}
                  for i, name in enumerate(TILE_NAMES)],
        "tilewidth": 128,
    }
