#!/usr/bin/env python3
"""Writes the board's effect prefabs: assets/Resources/Effects/*.json (particle
effects the board takes from the effect pool) and assets/Resources/StripeAnim/
*.json (the line breakers' beams).

Developer tool: the build never runs it; the JSON is committed.

    python3 tools/effects/make_effects.py [--assets assets]

Sizes are scene units: one board cell is 0.96, a 9 x 9 board about 8.6 across.
Particles use the white sprites of Sprites/Effects/ (assets/art/Effects, drawn by
tools/art/effects.py) tinted by their colours, all on the "Effect" sorting layer.
A prefab's children are its layers, back to front in sorting order.
"""

import argparse
import json
import os

PPU = 133.333  # 128 px per 0.96-unit cell
LAYER = "Effect"

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]  # colours 1..6
# light, base, dark (the cookie palette of tools/art/svgkit.py)
PALETTE = {
    "blue":   ("#a8dcff", "#3b8cff", "#1d52c4"),
    "green":  ("#b8f59a", "#3fc24c", "#1e8a38"),
    "orange": ("#ffd886", "#ff8d1f", "#d8560a"),
    "purple": ("#e6bcff", "#a453e6", "#6b25b0"),
    "red":    ("#ffa8b0", "#f23b50", "#b6142e"),
    "yellow": ("#fff6b0", "#ffd21c", "#e29a00"),
}
WHITE = "#ffffff"
GOLD_LIGHT, GOLD, GOLD_DEEP = "#fff3a0", "#ffd21c", "#ffa000"

# Beams: "about 10 units" long, enough for a 9-row board and past its frame.
BEAM_LENGTH = 10.5
BEAM_TIP_PX = 128   # the beam sprite's soft ends (tools/art/effects.py BEAM_TIP)
BEAM_TIME = 0.9     # the board removes a beam after 1 s; it is gone by then


def alpha(colour, a):
    """#rrggbb with an alpha 0..1 as #rrggbbaa."""
    return f"{colour}{round(a * 255):02x}"


def sprite(name):
    return f"Sprites/Effects/{name}"


def emitter(sprite_name, order, **fields):
    """A ParticleEmitter entry; burst only, world space, unless the fields say otherwise."""
    e = {"type": "ParticleEmitter", "sprite": sprite(sprite_name), "sortingLayer": LAYER, "sortingOrder": order,
         "rate": 0, "duration": 0}
    e.update(fields)
    return e


def node(name, components=(), children=(), position=(0, 0, 0)):
    return {"name": name, "position": list(position), "scale": [1, 1, 1], "components": list(components),
            "children": list(children)}


def layer(name, *components):
    return node(name, components)


def one_shot(name, *layers):
    """Every layer of a one-shot effect sits on a child of the root."""
    return node(name, children=layers)


# ---------------------------------------------------------------- pieces bursting

def cookie_explosion(colour):
    """The cookie bursts into crumbs of its colour with a few glints (about 0.5 s).
    The tiles are pale, so the big shapes carry the saturated colour and only the
    small glints are white."""
    light, base, dark = PALETTE[colour]
    return one_shot(
        f"Cookie Explosion ({colour.capitalize()})",
        layer("Glow", emitter("glow", 0, burstCount=1, lifetime=0.25, startSpeed=0, startSize=1.7, endSize=1.0,
                              startColor=alpha(base, 0.85), endColor=alpha(light, 0))),
        layer("Ring", emitter("ring", 1, burstCount=1, lifetime=0.3, startSpeed=0, startSize=0.5, endSize=1.8,
                              startColor=alpha(base, 1), endColor=alpha(light, 0))),
        layer("Crumbs", emitter("crumb", 2, burstCount=10, lifetime=[0.4, 0.6], startSpeed=[2.0, 3.6], radius=0.2,
                                gravity=[0, -9], startSize=0.4, endSize=0.2, startColor=alpha(base, 1),
                                endColor=alpha(base, 0.45), rotationSpeed=[-400, 400], randomStartRotation=True)),
        layer("Sparkles", emitter("spark", 3, burstCount=5, lifetime=[0.3, 0.45], startSpeed=[1.2, 2.6], radius=0.15,
                                  startSize=0.6, endSize=0.1, startColor=alpha(base, 1), endColor=alpha(light, 0),
                                  rotationSpeed=[-180, 180])),
        layer("Glints", emitter("spark", 4, burstCount=5, lifetime=[0.25, 0.4], startSpeed=[1.2, 2.6], radius=0.15,
                                startSize=0.35, endSize=0.05, startColor=alpha(WHITE, 1), endColor=alpha(WHITE, 0),
                                rotationSpeed=[-180, 180])))


def marshmallow_explosion():
    pink, deep = "#ff9cc8", "#f0609e"
    puff = dict(lifetime=[0.45, 0.6], startSpeed=[1.0, 2.2], radius=0.2, gravity=[0, 0.8], startSize=0.5,
                endSize=0.8, rotationSpeed=[-90, 90], randomStartRotation=True)
    return one_shot(
        "Marshmallow Explosion",
        layer("Flash", emitter("glow", 0, burstCount=1, lifetime=0.2, startSpeed=0, startSize=1.4, endSize=0.7,
                               startColor=alpha(WHITE, 0.8), endColor=alpha(pink, 0))),
        layer("PinkPuffs", emitter("puff", 1, burstCount=5, startColor=alpha(pink, 1), endColor=alpha(deep, 0),
                                   **puff)),
        layer("WhitePuffs", emitter("puff", 2, burstCount=6, startColor=alpha(WHITE, 1), endColor=alpha(WHITE, 0),
                                    **puff)),
        layer("Bits", emitter("dot", 3, burstCount=8, lifetime=[0.35, 0.5], startSpeed=[2.0, 3.4], gravity=[0, -5],
                              startSize=0.18, endSize=0.06, startColor=alpha(deep, 1), endColor=alpha(WHITE, 0))))


def chocolate_explosion():
    milk, dark, crumb = "#b47448", "#5e2c12", "#d09a68"
    chunks = dict(lifetime=[0.45, 0.65], startSpeed=[2.4, 4.2], radius=0.2, gravity=[0, -11],
                  rotationSpeed=[-360, 360], randomStartRotation=True)
    return one_shot(
        "Chocolate Explosion",
        layer("Dust", emitter("puff", 0, burstCount=3, lifetime=0.45, startSpeed=[0.2, 0.7], radius=0.15,
                              startSize=0.5, endSize=1.0, startColor=alpha("#9a6440", 0.8),
                              endColor=alpha("#5e3a22", 0), randomStartRotation=True)),
        layer("DarkChunks", emitter("chunk", 1, burstCount=5, startSize=0.3, endSize=0.2,
                                    startColor=alpha(dark, 1), endColor=alpha(dark, 0.3), **chunks)),
        layer("Chunks", emitter("chunk", 2, burstCount=7, startSize=0.36, endSize=0.22,
                                startColor=alpha(milk, 1), endColor=alpha(milk, 0.3), **chunks)),
        layer("Crumbs", emitter("crumb", 3, burstCount=8, lifetime=[0.3, 0.5], startSpeed=[1.5, 3.2], gravity=[0, -8],
                                startSize=0.16, endSize=0.08, startColor=alpha(crumb, 1), endColor=alpha(milk, 0),
                                randomStartRotation=True)))


def rainbow():
    """A sparkle in every cookie colour on a piece the rainbow takes (about 0.5 s).
    Often shown on many pieces at once, so it stays small in particle count."""
    sparkles = [layer(colour.capitalize(),
                      emitter("spark", 2, burstCount=2, lifetime=[0.4, 0.55], startSpeed=[1.5, 3.0], radius=0.25,
                              startSize=0.6, endSize=0.15, startColor=alpha(PALETTE[colour][1], 1),
                              endColor=alpha(PALETTE[colour][0], 0.2), rotationSpeed=[-240, 240]))
                for colour in COLOURS]
    dots = [layer(colour.capitalize() + "Dots",
                  emitter("dot", 1, burstCount=1, lifetime=[0.3, 0.45], startSpeed=[0.8, 1.8], radius=0.3,
                          startSize=0.3, endSize=0.06, startColor=alpha(PALETTE[colour][1], 1),
                          endColor=alpha(PALETTE[colour][0], 0)))
            for colour in COLOURS]
    return one_shot(
        "Rainbow",
        layer("Flash", emitter("glow", 0, burstCount=1, lifetime=0.3, startSpeed=0, startSize=1.8, endSize=1.0,
                               startColor=alpha("#ff7ad0", 0.8), endColor=alpha("#8a6cff", 0))),
        layer("Ring", emitter("ring", 1, burstCount=1, lifetime=0.35, startSpeed=0, startSize=0.5, endSize=1.8,
                              startColor=alpha(WHITE, 1), endColor=alpha("#a453e6", 0))),
        *dots, *sparkles,
        layer("Glints", emitter("spark", 3, burstCount=3, lifetime=[0.2, 0.35], startSpeed=[0.5, 1.5], radius=0.2,
                                startSize=0.45, endSize=0.05, startColor=alpha(WHITE, 1), endColor=alpha(WHITE, 0))))


# ---------------------------------------------------------------- breakers

def bomb_explosion(colour):
    """A bomb breaker's blast: a wash of its colour over the 3 x 3 block (2.9 units)
    with a shock ring running out past it, sparks and falling embers (about 0.6 s)."""
    light, base, dark = PALETTE[colour]
    return one_shot(
        f"Explosion ({colour.capitalize()})",
        layer("Glow", emitter("glow", 0, burstCount=1, lifetime=0.55, startSpeed=0, startSize=4.0, endSize=4.4,
                              startColor=alpha(base, 0.9), endColor=alpha(base, 0))),
        layer("Blast", emitter("disc", 0, burstCount=1, lifetime=0.3, startSpeed=0, startSize=2.7, endSize=3.3,
                               startColor=alpha(light, 0.85), endColor=alpha(base, 0))),
        layer("Embers", emitter("dot", 1, burstCount=14, lifetime=[0.45, 0.65], startSpeed=[1.5, 3.5], radius=0.4,
                                gravity=[0, -4], startSize=0.34, endSize=0.1, startColor=alpha(dark, 1),
                                endColor=alpha(base, 0))),
        layer("InnerRing", emitter("ring", 2, burstCount=1, lifetime=0.45, startSpeed=0, startSize=0.8, endSize=3.0,
                                   startColor=alpha(light, 1), endColor=alpha(base, 0))),
        layer("Ring", emitter("ring", 3, burstCount=1, lifetime=0.35, startSpeed=0, startSize=1.8, endSize=4.4,
                              startColor=alpha(WHITE, 1), endColor=alpha(light, 0))),
        layer("Sparks", emitter("spark", 4, burstCount=16, lifetime=[0.35, 0.6], startSpeed=[4.0, 7.0], radius=0.4,
                                startSize=0.85, endSize=0.2, startColor=alpha(base, 1), endColor=alpha(base, 0.1),
                                rotationSpeed=[-200, 200])),
        layer("Glints", emitter("spark", 5, burstCount=8, lifetime=[0.3, 0.5], startSpeed=[2.0, 4.5], radius=0.3,
                                startSize=0.4, endSize=0.05, startColor=alpha(WHITE, 1), endColor=alpha(WHITE, 0),
                                rotationSpeed=[-200, 200])),
        layer("Core", emitter("glow", 6, burstCount=1, lifetime=0.15, startSpeed=0, startSize=1.6, endSize=0.8,
                              startColor=alpha(WHITE, 0.9), endColor=alpha(light, 0))))


def striped_flash(colour):
    """The flash on a column or row breaker as its beam leaves it: a twinkle in
    the breaker's colour with a white heart, and sparks (about 0.4 s)."""
    light, base, dark = PALETTE[colour]
    return one_shot(
        f"Striped ({colour.capitalize()})",
        layer("Glow", emitter("glow", 0, burstCount=1, lifetime=0.4, startSpeed=0, startSize=2.2, endSize=1.4,
                              startColor=alpha(base, 1), endColor=alpha(light, 0))),
        layer("Twinkle", emitter("spark", 1, burstCount=1, lifetime=0.4, startSpeed=0, startSize=2.6, endSize=1.0,
                                 startColor=alpha(base, 1), endColor=alpha(base, 0), rotationSpeed=[60, 90])),
        layer("Heart", emitter("spark", 2, burstCount=1, lifetime=0.3, startSpeed=0, startSize=1.6, endSize=0.4,
                               startColor=alpha(WHITE, 1), endColor=alpha(light, 0), rotationSpeed=[60, 90])),
        layer("Sparks", emitter("spark", 3, burstCount=10, lifetime=[0.3, 0.5], startSpeed=[1.5, 3.5], radius=0.2,
                                startSize=0.55, endSize=0.1, startColor=alpha(base, 1), endColor=alpha(light, 0),
                                rotationSpeed=[-200, 200])),
        layer("Glints", emitter("spark", 4, burstCount=6, lifetime=[0.25, 0.4], startSpeed=[1.5, 3.0], radius=0.2,
                                startSize=0.35, endSize=0.05, startColor=alpha(WHITE, 1), endColor=alpha(WHITE, 0))))


def beam_layer(name, width, colour, a, order, keys):
    scale, fade = keys
    return layer(name,
                 {"type": "SpriteRenderer", "sprite": sprite("beam"), "pixelsPerUnit": PPU, "pivot": [0.5, 0.5],
                  "border": [0, 0, BEAM_TIP_PX, BEAM_TIP_PX], "drawMode": "sliced", "size": [round(width, 2), BEAM_LENGTH],
                  "color": alpha(colour, a), "sortingLayer": LAYER, "order": order},
                 {"type": "SpriteAnimator", "duration": BEAM_TIME, "scale": scale, "alpha": fade})


def beam_sparks(name, direction, width, light, order):
    """Sparks racing out along the beam. In the beam's own space, so they follow its turn."""
    return layer(name, emitter("spark", order, burstCount=6, rate=40, duration=0.2, lifetime=[0.25, 0.4],
                               startSpeed=[10, 16], direction=direction, spread=6, radius=width * 0.35,
                               startSize=0.45, endSize=0.15, startColor=alpha(WHITE, 1),
                               endColor=alpha(light, 0), worldSpace=False))


def beam_head(name, direction, light, order):
    """A bright point at each end of the beam while it sweeps out."""
    reach = BEAM_LENGTH * 0.5
    grow = 0.2 * BEAM_TIME
    return layer(name, emitter("glow", order, burstCount=1, lifetime=grow * 1.3, startSpeed=reach / grow,
                               direction=direction, spread=0, startSize=1.3, endSize=0.9,
                               startColor=alpha(WHITE, 1), endColor=alpha(light, 0), worldSpace=False))


def stripe_anim(index, big):
    """A column beam: grows out from the breaker both ways, then narrows and fades.
    The board turns it for rows and diagonals."""
    colour = COLOURS[index - 1]
    light, base, dark = PALETTE[colour]
    cells = 3 if big else 1
    w = 0.96 * cells
    grow = [[0, 0.7, 0.04], [0.2, 1.1, 1], [0.55, 1, 1], [1, 0.55, 1]]
    core_grow = [[0, 1, 0.04], [0.2, 1, 1], [1, 0.3, 1]]
    layers = [
        beam_layer("Glow", w + 0.5, base, 1, 0, (grow, [[0, 1], [0.5, 0.95], [1, 0]])),
        beam_layer("Light", w * 0.8, light, 1, 1, (core_grow, [[0, 1], [0.45, 1], [0.9, 0]])),
        beam_layer("Core", w * 0.3 + 0.1, WHITE, 1, 2, (core_grow, [[0, 1], [0.35, 1], [0.75, 0]])),
        beam_sparks("SparksUp", 90, w, light, 3),
        beam_sparks("SparksDown", 270, w, light, 3),
        beam_head("HeadUp", 90, light, 4),
        beam_head("HeadDown", 270, light, 4),
    ]
    return one_shot(f"{'Big' if big else ''}StripeAnim{index}", *layers)


# ---------------------------------------------------------------- interface and boosters

def moves_ring():
    """A golden ring running out from a point, for a move turning into a breaker."""
    return one_shot(
        "Moves Ring",
        layer("Glow", emitter("glow", 0, burstCount=1, lifetime=0.3, startSpeed=0, startSize=1.6, endSize=1.0,
                              startColor=alpha(GOLD, 0.9), endColor=alpha(GOLD_LIGHT, 0))),
        layer("InnerRing", emitter("ring", 1, burstCount=1, lifetime=0.4, startSpeed=0, startSize=0.3, endSize=1.9,
                                   startColor=alpha(WHITE, 1), endColor=alpha("#a8dcff", 0))),
        layer("Ring", emitter("ring", 2, burstCount=1, lifetime=0.45, startSpeed=0, startSize=0.5, endSize=3.0,
                              startColor=alpha("#ffc21c", 1), endColor=alpha(GOLD_DEEP, 0))),
        layer("Sparkles", emitter("spark", 3, burstCount=8, lifetime=[0.35, 0.45], startSpeed=[2.6, 3.2],
                                  radius=0.1, startSize=0.5, endSize=0.1, startColor=alpha(WHITE, 1),
                                  endColor=alpha(GOLD, 0))))


def booster_active():
    """Marks a picked cell until it is removed: a glowing frame breathing once a
    second and a few twinkles rising over the piece."""
    frame = node("Frame", [
        {"type": "SpriteRenderer", "sprite": sprite("cell_glow"), "pixelsPerUnit": PPU, "pivot": [0.5, 0.5],
         "color": alpha("#ffbe1a", 1), "sortingLayer": LAYER, "order": 0},
        {"type": "SpriteAnimator", "duration": 1.0, "loop": True,
         "scale": [[0, 0.95, 0.95], [0.5, 1.05, 1.05], [1, 0.95, 0.95]],
         "alpha": [[0, 0.65], [0.5, 1], [1, 0.65]]},
    ])
    rim = node("Rim", [
        {"type": "SpriteRenderer", "sprite": sprite("cell_glow"), "pixelsPerUnit": PPU, "pivot": [0.5, 0.5],
         "color": alpha(WHITE, 0.9), "sortingLayer": LAYER, "order": 1},
        {"type": "SpriteAnimator", "duration": 1.0, "loop": True,
         "scale": [[0, 0.9, 0.9], [0.5, 0.96, 0.96], [1, 0.9, 0.9]],
         "alpha": [[0, 0.3], [0.5, 0.8], [1, 0.3]]},
    ])
    twinkles = layer("Twinkles", emitter("spark", 1, burstCount=2, rate=4, duration=1.0, loop=True, maxParticles=12,
                                         lifetime=[0.5, 0.8], startSpeed=[0.15, 0.4], direction=90, spread=90,
                                         radius=0.4, startSize=0.3, endSize=0.0, startColor=alpha(WHITE, 1),
                                         endColor=alpha(GOLD, 0), rotationSpeed=[-90, 90]))
    return one_shot("Booster Active", frame, rim, twinkles)


def star_explode():
    return one_shot(
        "StarExplode",
        layer("Glow", emitter("glow", 0, burstCount=1, lifetime=0.35, startSpeed=0, startSize=2.4, endSize=1.0,
                              startColor=alpha(GOLD_LIGHT, 1), endColor=alpha(GOLD, 0))),
        layer("Ring", emitter("ring", 1, burstCount=1, lifetime=0.5, startSpeed=0, startSize=0.5, endSize=3.0,
                              startColor=alpha(GOLD_LIGHT, 1), endColor=alpha(GOLD_DEEP, 0))),
        layer("Stars", emitter("star", 2, burstCount=12, lifetime=[0.55, 0.8], startSpeed=[3.0, 5.0], radius=0.2,
                               gravity=[0, -3], startSize=0.7, endSize=0.3, startColor=alpha("#ffe066", 1),
                               endColor=alpha(GOLD_DEEP, 0.2), rotationSpeed=[-240, 240],
                               randomStartRotation=True)),
        layer("Sparkles", emitter("spark", 3, burstCount=10, lifetime=[0.3, 0.6], startSpeed=[1.0, 3.0],
                                  startSize=0.4, endSize=0.0, startColor=alpha(WHITE, 1),
                                  endColor=alpha(GOLD_LIGHT, 0))))


def firework():
    """A shell bursting into every cookie colour, the sparks falling as they fade.
    The completed popup restarts it every second, so it is over within that."""
    shells = []
    for k, colour in enumerate(COLOURS):
        light, base, dark = PALETTE[colour]
        shells.append(layer(colour.capitalize(), emitter(
            "spark" if k % 2 == 0 else "dot", 2, burstCount=8, lifetime=[0.8, 1.0], startSpeed=[4.5, 6.0],
            radius=0.1, gravity=[0, -3.5], startSize=0.55, endSize=0.15, startColor=alpha(base, 1),
            endColor=alpha(light, 0.1), rotationSpeed=[-180, 180])))
    return one_shot(
        "2D_Firework_01",
        layer("Flash", emitter("glow", 0, burstCount=1, lifetime=0.25, startSpeed=0, startSize=2.0, endSize=0.6,
                               startColor=alpha(WHITE, 1), endColor=alpha(GOLD_LIGHT, 0))),
        layer("Glitter", emitter("spark", 1, burstCount=16, lifetime=[0.5, 0.9], startSpeed=[1.0, 3.5], radius=0.2,
                                 gravity=[0, -2], startSize=0.3, endSize=0.05, startColor=alpha(WHITE, 1),
                                 endColor=alpha(GOLD_LIGHT, 0))),
        *shells)


def all_effects():
    out = {}
    for colour in COLOURS:
        word = colour.capitalize()
        out[f"Effects/Cookie Explosion ({word})"] = cookie_explosion(colour)
        out[f"Effects/Explosion ({word})"] = bomb_explosion(colour)
        out[f"Effects/Striped ({word})"] = striped_flash(colour)
    for k in range(1, 7):
        out[f"StripeAnim/StripeAnim{k}"] = stripe_anim(k, big=False)
        out[f"StripeAnim/BigStripeAnim{k}"] = stripe_anim(k, big=True)
    out["Effects/Rainbow"] = rainbow()
    out["Effects/Moves Ring"] = moves_ring()
    out["Effects/Marshmallow Explosion"] = marshmallow_explosion()
    out["Effects/Chocolate Explosion"] = chocolate_explosion()
    out["Effects/Booster Active"] = booster_active()
    out["Effects/StarExplode"] = star_explode()
    out["Effects/2D_Firework_01"] = firework()
    return out


# ---------------------------------------------------------------- output

def one(v):
    return json.dumps(v, separators=(", ", ": "))


def dump(data, indent=" "):
    """One line per component, children nested, so a prefab reads at a glance."""
    inner = indent + " "
    lines = [f'{indent}"name": {one(data["name"])}', f'{indent}"position": {one(data["position"])}',
             f'{indent}"scale": {one(data["scale"])}']
    if data["components"]:
        comps = ",\n".join(inner + one(c) for c in data["components"])
        lines.append(f'{indent}"components": [\n{comps}\n{indent}]')
    else:
        lines.append(f'{indent}"components": []')
    if data["children"]:
        kids = ",\n".join(f"{inner}{{\n{dump(c, inner + ' ')}\n{inner}}}" for c in data["children"])
        lines.append(f'{indent}"children": [\n{kids}\n{indent}]')
    else:
        lines.append(f'{indent}"children": []')
    return ",\n".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    args = ap.parse_args()
    root = os.path.join(os.path.normpath(args.assets), "Resources")
    effects = all_effects()
    for rel, data in effects.items():
        path = os.path.join(root, rel + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = "{\n" + dump(data) + "\n}\n"
        json.loads(text)  # the writer must stay valid JSON
        with open(path, "w") as f:
            f.write(text)
    print(f"wrote {len(effects)} effect prefabs under {root}")


if __name__ == "__main__":
    main()
