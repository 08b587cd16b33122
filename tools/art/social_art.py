#!/usr/bin/env python3
"""Writes the social screens' art as SVG sources under assets/art/UI/Social/:
the invitation rows' check boxes, the three pictures of the select-all button
(none, some, all), the picture shown for a player whose own has not arrived,
and the ring a friend's picture sits in on the map.

Developer tool, like map_art.py: run it after changing a drawing, look at the
result, and commit the SVGs. The build only rasterises them.

    python3 tools/art/social_art.py [--out assets/art]
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True

from svgkit import doc, radial, write_if_changed

TICK = '<path d="M30 50l13 14l25-30" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'


def box(fill, stroke, mark=""):
    return doc(96, 96, '<rect x="10" y="14" width="76" height="76" rx="18" fill="#2a1040" fill-opacity=".25"/>'
                       f'<rect x="10" y="8" width="76" height="76" rx="18" fill="{fill}" stroke="{stroke}" stroke-width="6"/>'
                       + mark)


def check_off():
    return box("#ffffff", "#b8327c")


def check_on():
    return box("#3fc24c", "#125c26", TICK)


def select_some():
    return box("#ffb21c", "#985f00", '<path d="M30 46h36" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>')


def default_avatar():
    """A sugar-pink head and shoulders on a soft disc."""
    defs = radial("bg", [(0, "#fff4fa"), (1, "#ffc2de")], cx=0.4, cy=0.3)
    return doc(128, 128, '<circle cx="64" cy="64" r="62" fill="url(#bg)"/>'
                         '<circle cx="64" cy="50" r="24" fill="#e8689f"/>'
                         '<path d="M20 112a44 38 0 0 1 88 0a62 62 0 0 1-88 0Z" fill="#e8689f"/>')


def avatar_ring():
    """The frame of a friend's picture on the map: a white ring with a pink rim and a pin tail."""
    return doc(140, 160, '<path d="M70 158L52 126h36Z" fill="#e8327f" stroke="#7a0f42" stroke-width="4" stroke-linejoin="round"/>'
                         '<circle cx="70" cy="70" r="64" fill="none" stroke="#7a0f42" stroke-width="14"/>'
                         '<circle cx="70" cy="70" r="64" fill="none" stroke="#ffffff" stroke-width="8"/>')


SOCIAL = {
    "check_off": check_off, "check_on": check_on,
    "select_none": check_off, "select_some": select_some, "select_all": check_on,
    "default_avatar": default_avatar, "avatar_ring": avatar_ring,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "art"))
    out = os.path.normpath(ap.parse_args().out)
    for name, draw in SOCIAL.items():
        write_if_changed(os.path.join(out, "UI", "Social", name + ".svg"), draw())
    print(f"wrote {len(SOCIAL)} SVG files under {os.path.join(out, 'UI', 'Social')}")


if __name__ == "__main__":
    main()
