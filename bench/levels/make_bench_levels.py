#!/usr/bin/env python3
"""Writes the benchmark levels under bench/levels/Levels/ (committed; the build
never runs this). Level 990: a full 9 x 9 board of six colours with two rainbow
pieces side by side in the middle, the busiest turn the board can have.

    python3 bench/levels/make_bench_levels.py
"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tools", "levels"))
import make_levels  # noqa: E402
from make_levels import Level, dump_map, COOKIE, BLUE  # noqa: E402

LEVELS = [
    Level(990, 9, 9, moves=50, colours=(1, 1, 1, 1, 1, 1), cake=1, targets=[(COOKIE, 500, BLUE)],
          text="Benchmark: two rainbows side by side",
          items="""
.
.
.
.
. . . . RB RB . . .
.
.
.
.
"""),
]

if __name__ == "__main__":
    out = os.path.join(here, "Levels")
    os.makedirs(out, exist_ok=True)
    for level in LEVELS:
        with open(os.path.join(out, f"{level.number}.json"), "w") as f:
            f.write(dump_map(level.tiled_map(), level.width))
    print(f"wrote {len(LEVELS)} levels to {out}")
