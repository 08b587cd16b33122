"""Level templates: board shapes and the elements placed on them.

`design(n, variant)` makes level n as a make_levels.Level with a first guess of
its moves; the designer then measures it with the bot and sets the moves and
star scores. Everything is drawn from a generator seeded by the level number
and the variant, so the same call always makes the same level.

Levels 1 to 15 are the hand-made ones of make_levels.py (1 to 5 carry the
tutorial's swaps). Levels 16 to 30 each bring one new thing (INTRO); later
levels combine what came before on a shape picked from SHAPES.
"""

import copy
import random

import make_levels
from make_levels import (BOMB_BREAKER, CAGE, CHOCOLATE, COLLECTIBLE, COLUMN_ROW_BREAKER, COOKIE, GINGERBREAD,
                         MARSHMALLOW, RAINBOW, ROCK_CANDY, WAFFLE, X_BREAKER, Level)

COLOUR_WORD = {1: "blue", 2: "green", 3: "orange", 4: "purple", 5: "red", 6: "yellow"}
COLLECTIBLE_WORD = {1: "cherries", 3: "keys", 12: "lollipops", 20: "stars", 7: "acorns", 15: "bells"}


# ------------------------------------------------------------------ shapes
# Each shape fills a grid of '#' (playable), 'x' (hole) and 'p' (pass-through),
# always mirrored left to right so boards look designed.

def _grid(w, h):
    return [["#"] * w for _ in range(h)]


def _mirror(g):
    w = len(g[0])
    for row in g:
        for j in range(w // 2):
            if row[j] != "#":
                row[w - 1 - j] = row[j]
            elif row[w - 1 - j] != "#":
                row[j] = row[w - 1 - j]
    return g


def shape_rect(rng, w, h):
    return _grid(w, h)


def shape_corners(rng, w, h):
    g = _grid(w, h)
    k = rng.choice([1, 2])
    for i in range(k):
        for j in range(k - i):
            g[i][j] = "x"
            g[h - 1 - i][j] = "x"
    return _mirror(g)


def shape_diamond(rng, w, h):
    g = _grid(w, h)
    k = min(3, w // 2 - 1)
    for i in range(k):
        for j in range(k - i):
            g[i][j] = g[h - 1 - i][j] = "x"
    return _mirror(g)


def shape_centre_hole(rng, w, h):
    g = _grid(w, h)
    c = w // 2
    top = h // 2 - 1
    cols = [c] if w % 2 else [c - 1, c]
    for i in (top, top + 1):
        for j in cols:
            g[i][j] = "x"
    return g


def shape_hourglass(rng, w, h):
    g = _grid(w, h)
    mid = h // 2
    for i in (mid - 1, mid):
        g[i][0] = "x"
        if rng.random() < 0.5:
            g[i][1] = "x"
    return _mirror(g)


def shape_pillars(rng, w, h):
    g = _grid(w, h)
    for i in range(h // 2 - 1, h // 2 + 1):
        g[i][2] = "x"
    return _mirror(g)


def shape_bridge(rng, w, h):
    # A row of pass-through cells at the sides: pieces fall through them.
    g = _grid(w, h)
    r = rng.choice([h // 2 - 1, h // 2])
    for j in range(rng.choice([2, 3])):
        g[r][j] = "p"
    return _mirror(g)


def shape_notches(rng, w, h):
    g = _grid(w, h)
    for i in range(2, h - 2, 3):
        g[i][0] = "x"
    return _mirror(g)


def shape_cup(rng, w, h):
    # Holes at the bottom corners and a pass-through chimney over the centre.
    g = _grid(w, h)
    for i in range(h - 2, h):
        g[i][0] = "x"
    g[h - 1][1] = "x"
    return _mirror(g)


SHAPES = [shape_rect, shape_corners, shape_diamond, shape_centre_hole, shape_hourglass, shape_pillars,
          shape_bridge, shape_notches, shape_cup]


# ------------------------------------------------------------------ a level under construction

class Draft:
    def __init__(self, n, rng, w, h, shape, colours=5, scale=1.0):
        self.n, self.rng, self.w, self.h = n, rng, w, h
        self.scale = scale  # how much more each target asks than its template says
        self.tiles = shape(rng, w, h)
        self.items = [["."] * w for _ in range(h)]
        self.waffles = [["."] * w for _ in range(h)]
        self.cages = [["."] * w for _ in range(h)]
        self.targets = []
        self.texts = []
        self.extra = {}
        self.collect_everywhere = False  # trays wherever a collectible comes to rest
        self.colours = self._colours(colours)
        self.load = 0  # a rough count of the work the targets ask, for the first guess of moves

    def _colours(self, k):
        flags = [1] * 6
        for c in self.rng.sample(range(6), 6 - k):
            flags[c] = 0
        return tuple(flags)

    def enabled(self):
        return [c + 1 for c in range(6) if self.colours[c]]

    def playable(self, i, j):
        return self.tiles[i][j] == "#"

    def free_cells(self, top=1, bottom=None, plain=True):
        bottom = self.h if bottom is None else bottom
        out = []
        for i in range(top, bottom):
            for j in range(self.w):
                if self.playable(i, j) and (not plain or self.items[i][j] == "."):
                    out.append((i, j))
        return out

    def mirrored_pick(self, cells, count):
        """About `count` cells of `cells`, in mirrored pairs where the board allows."""
        cells = set(cells)
        left = sorted(c for c in cells if c[1] <= (self.w - 1) // 2)
        self.rng.shuffle(left)
        out = []
        for (i, j) in left:
            if len(out) >= count:
                break
            twin = (i, self.w - 1 - j)
            out.append((i, j))
            if twin != (i, j) and twin in cells and len(out) < count + 1:
                out.append(twin)
        return out

    def bottom_columns(self):
        return [j for j in range(self.w) if self.playable(self.h - 1, j)]

    def top_columns(self):
        return [j for j in range(self.w) if self.playable(0, j)]

    def more(self, amount):
        return max(1, int(round(amount * self.scale)))

    def add(self, target, text, load):
        self.targets.append(target)
        self.texts.append(text)
        self.load += load

    # -- the elements

    def cookie(self, amount):
        amount = self.more(amount)
        used = {t[2] for t in self.targets if t[0] == COOKIE}
        colour = self.rng.choice([c for c in self.enabled() if c not in used])
        self.add((COOKIE, amount, colour), f"Collect {amount} {COLOUR_WORD[colour]} sweets!", amount / 3.5)

    def waffle(self, cells, layers):
        cells = self.more(cells)
        picked = self.region(cells)
        total = 0
        for (i, j) in picked:
            self.waffles[i][j] = str(layers)
            total += layers
        self.add((WAFFLE, total), "Break every waffle!", total / 2.2)

    def region(self, count):
        """A block of cells in the lower half, mirrored."""
        cells = [(i, j) for (i, j) in self.free_cells(top=self.h // 3) if self.waffles[i][j] == "."]
        kind = self.rng.choice(["rows", "band", "scatter"])
        if kind == "rows":
            rows = sorted({i for i, _ in cells}, reverse=True)[: max(1, count // max(1, self.w - 2))]
            picked = [c for c in cells if c[0] in rows and 0 < c[1] < self.w - 1]
        elif kind == "band":
            mid = self.w // 2
            picked = [c for c in cells if abs(c[1] - mid) <= 1 + count // (3 * self.h // 2)]
        else:
            picked = self.mirrored_pick(cells, count)
        return picked[: max(count, 4)] if picked else self.mirrored_pick(cells, count)

    def cage(self, count):
        count = self.more(count)
        cells = [(i, j) for (i, j) in self.free_cells(top=2) if self.cages[i][j] == "."]
        picked = self.mirrored_pick(cells, count)
        for (i, j) in picked:
            self.cages[i][j] = "c"
        self.add((CAGE, len(picked)), "Free the caged sweets!", len(picked) / 1.3)

    def marshmallow(self, count, spawn=0):
        count = self.more(count)
        picked = self.mirrored_pick(self.free_cells(top=3), count)
        for (i, j) in picked:
            self.items[i][j] = "M"
        self.add((MARSHMALLOW, len(picked) + spawn), "Clear the marshmallows!", (len(picked) + spawn) / 1.5)
        if spawn:
            self.extra["marshmallow_more_than_target"] = "2"

    def chocolate(self, count, deepest):
        count = self.more(count)
        picked = self.mirrored_pick(self.free_cells(top=self.h // 2), count)
        total = 0
        for (i, j) in picked:
            layers = self.rng.randint(1, deepest)
            self.items[i][j] = f"C{layers}"
            total += layers
        self.add((CHOCOLATE, total), "Crack the chocolate!", total / 1.4)

    def rock_candy(self, count):
        count = self.more(count)
        picked = self.mirrored_pick(self.free_cells(top=3), count)
        for (i, j) in picked:
            self.items[i][j] = "K"
        self.add((ROCK_CANDY, len(picked)), "Break the rock candy next to its colour!", len(picked) / 0.9)

    def gingerbread(self, amount):
        amount = self.more(amount)
        cols = self.bottom_columns()
        markers = sorted(self.rng.sample(cols, min(len(cols), self.rng.choice([2, 3]))))
        self.extra["gingerbread"] = ",".join(str(f) for f in self.colours)
        self.extra["gingerbread_weight"] = ",".join("10" if f else "0" for f in self.colours)
        self.extra["gingerbread_max_on_board"] = str(self.rng.choice([1, 2]))
        self.extra["gingerbread_generate_marker"] = markers
        j = self.rng.choice(markers)
        if self.items[self.h - 1][j] == ".":
            self.items[self.h - 1][j] = "G"
        self.add((GINGERBREAD, amount), "Stop the gingerbread men before they climb out!", amount * 2.2)

    def collectible(self, amount):
        amount = self.more(amount)
        number = self.rng.choice(sorted(COLLECTIBLE_WORD))
        bottom = self.bottom_columns()
        top = self.top_columns()
        collect = sorted(self.rng.sample(bottom, min(len(bottom), self.rng.choice([2, 3]))))
        generate = sorted(self.rng.sample(top, min(len(top), self.rng.choice([2, 3]))))
        # A swap or a slide round a hole can take a collectible into any column, so
        # every place one comes to rest gets a tray (the cells above holes once the
        # board is final, in level()). The sample above stays: it keeps the draws after it.
        self.collect_everywhere = True
        self.extra["collectible_collect_marker"] = sorted(set(collect) | set(bottom))
        self.extra["collectible_generate_marker"] = generate
        self.extra["collectible_max_on_board"] = str(self.rng.choice([1, 2]))
        j = self.rng.choice(generate)
        self.items[0][j] = f"${number}"
        self.add((COLLECTIBLE, amount, number), f"Bring the {COLLECTIBLE_WORD[number]} down to the trays!",
                 amount * self.h / 2.2)

    def breakers(self, kind, amount):
        words = {COLUMN_ROW_BREAKER: ("Make {} striped sweets!", 3.0), BOMB_BREAKER: ("Make {} wrapped bombs!", 4.5),
                 X_BREAKER: ("Make {} X sweets!", 6.0), RAINBOW: ("Make {} rainbow sweets!", 8.0)}
        text, cost = words[kind]
        amount = self.more(amount)
        self.add((kind, amount), text.format(amount), amount * cost)

    def level(self, moves=None):
        if moves is None:
            moves = int(max(15, min(45, 8 + self.load)))
        if self.collect_everywhere:
            columns, ledges = make_levels.resting_exits(self.tiles, self.w, self.h)
            self.extra["collectible_collect_marker"] = columns
            if ledges:
                self.extra["collectible_collect_node_marker"] = ledges
        tiles = "\n".join("".join(r) for r in self.tiles)
        items = "\n".join(" ".join(r) for r in self.items)
        waffles = "\n".join("".join(r) for r in self.waffles)
        cages = "\n".join("".join(r) for r in self.cages)
        text = self.texts[0] if len(self.texts) == 1 else self.texts[self.rng.randrange(len(self.texts))]
        return Level(self.n, self.w, self.h, moves=moves, targets=self.targets, text=text, colours=self.colours,
                     tiles=tiles, items=items, waffles=waffles, cages=cages, **self.extra)


# ------------------------------------------------------------------ levels 16 to 30: one new thing each

def _intro(n, rng, scale):
    def d(shape=shape_rect, w=9, h=9, colours=5):
        return Draft(n, rng, w, h, shape, colours, scale)

    if n == 16:  # waffles two deep
        x = d(shape_corners); x.waffle(14, 2)
    elif n == 17:  # a board with holes in it
        x = d(shape_centre_hole); x.cookie(20); x.cookie(20)
    elif n == 18:  # thicker chocolate
        x = d(); x.chocolate(8, 3)
    elif n == 19:  # waffles three deep
        x = d(shape_diamond); x.waffle(10, 3)
    elif n == 20:  # hard: cages and marshmallows together
        x = d(shape_corners); x.cage(10); x.marshmallow(8)
    elif n == 21:  # pass-through cells
        x = d(shape_bridge, h=10); x.cookie(24)
    elif n == 22:  # rock candy and striped sweets
        x = d(); x.rock_candy(6); x.breakers(COLUMN_ROW_BREAKER, 3)
    elif n == 23:  # collectibles on a shaped board
        x = d(shape_notches); x.collectible(3)
    elif n == 24:  # more gingerbread at once
        x = d(shape_corners); x.gingerbread(6); x.extra["gingerbread_max_on_board"] = "3"
    elif n == 25:  # wrapped bombs and waffles
        x = d(); x.breakers(BOMB_BREAKER, 2); x.waffle(12, 1)
    elif n == 26:  # marshmallows that keep coming
        x = d(shape_pillars); x.marshmallow(6, spawn=4)
    elif n == 27:  # X sweets and cages
        x = d(shape_hourglass); x.breakers(X_BREAKER, 1); x.cage(8)
    elif n == 28:  # six colours
        x = d(colours=6); x.cookie(18); x.cookie(18)
    elif n == 29:  # a rainbow to make
        x = d(shape_cup); x.breakers(RAINBOW, 1); x.cookie(20)
    else:  # 30, hard: chocolate, waffles and cages
        x = d(shape_diamond, h=10); x.chocolate(6, 2); x.waffle(10, 2); x.cage(6)
    return x


# ------------------------------------------------------------------ levels 31 to 500

ELEMENTS = ["cookie", "waffle", "cage", "marshmallow", "chocolate", "rock_candy", "gingerbread", "collectible",
            "striped", "bomb", "x", "rainbow"]
WEIGHT = {"cookie": 6, "waffle": 7, "cage": 5, "marshmallow": 4, "chocolate": 5, "rock_candy": 3,
          "gingerbread": 3, "collectible": 4, "striped": 2, "bomb": 2, "x": 1, "rainbow": 1}


# Levels that show a tip of the tutorial (game/ui/play/Help.cpp) carry what the
# tip is about.
TIP_ELEMENT = {200: "gingerbread", 350: "rock_candy", 450: "chocolate"}


def _later(n, rng, scale):
    p = (n - 30) / 470
    w = rng.choice([8, 9, 9, 9]) if n % 3 else rng.choice([7, 8, 9])
    h = rng.choice([9, 9, 10]) if n % 4 else rng.choice([8, 9, 10])
    colours = 6 if (n % 10 == 0 and rng.random() < 0.5) or rng.random() < 0.1 * p else 5
    x = Draft(n, rng, w, h, rng.choice(SHAPES), colours, scale)
    count = 1 + (rng.random() < 0.55 + 0.3 * p) + (rng.random() < 0.15 + 0.35 * p)
    if n % 10 == 0:
        count = max(count, 2)
    chosen = []
    while len(chosen) < count:
        e = rng.choices(ELEMENTS, weights=[WEIGHT[k] for k in ELEMENTS])[0]
        if e not in chosen and not (e in ("gingerbread", "collectible") and
                                    ("gingerbread" in chosen or "collectible" in chosen)):
            chosen.append(e)
    tip = TIP_ELEMENT.get(n)
    if tip and tip not in chosen:
        if tip == "gingerbread" and "collectible" in chosen:
            chosen.remove("collectible")
        chosen.append(tip)
    grow = 1 + 0.8 * p
    for e in chosen:
        if e == "cookie":
            x.cookie(int(rng.randint(15, 25) * grow))
        elif e == "waffle":
            x.waffle(int(rng.randint(8, 14) * grow), rng.choice([1, 1, 2, 2, 3]) if n > 60 else rng.choice([1, 2]))
        elif e == "cage":
            x.cage(int(rng.randint(5, 9) * grow))
        elif e == "marshmallow":
            x.marshmallow(int(rng.randint(5, 9) * grow), spawn=rng.choice([0, 0, 3]))
        elif e == "chocolate":
            x.chocolate(int(rng.randint(4, 7) * grow), min(6, 2 + int(4 * p)))
        elif e == "rock_candy":
            x.rock_candy(int(rng.randint(4, 6) * grow))
        elif e == "gingerbread":
            x.gingerbread(int(rng.randint(3, 5) * grow))
        elif e == "collectible":
            x.collectible(int(rng.randint(2, 3) * grow))
        elif e == "striped":
            x.breakers(COLUMN_ROW_BREAKER, rng.randint(2, 4))
        elif e == "bomb":
            x.breakers(BOMB_BREAKER, rng.randint(1, 3))
        elif e == "x":
            x.breakers(X_BREAKER, rng.randint(1, 2))
        else:
            x.breakers(RAINBOW, 1)
    return x


def design(n, variant=0, scale=1.0):
    """Level n as a Level, before tuning."""
    if n <= 15:
        for level in make_levels.LEVELS:
            if level.number == n:
                return copy.deepcopy(level)
        raise ValueError(f"make_levels.py defines no level {n}")
    rng = random.Random(n * 1000003 + variant * 7919)
    x = _intro(n, rng, scale) if n <= 30 else _later(n, rng, scale)
    return x.level()
