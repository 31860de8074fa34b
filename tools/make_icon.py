#!/usr/bin/python3
"""Draw Velmora ScreenSaver's icon: one molecule, a few lit spheres, in
front of the dark background sphere, as a scalable SVG.

Each atom is a circle filled with a radial gradient whose bright spot sits
towards the light (upper left), so that it reads as a lit sphere at any
size. Atoms are drawn from the farthest to the nearest. The output depends
on nothing but this file, so a build gives the same icon every time.

Usage:
    make_icon.py OUTFILE.svg
"""

import sys
from pathlib import Path

SIZE = 128  # viewBox side, in icon units

# The light comes from the upper left: the bright spot's place within an
# atom, as fractions of its radius.
HIGHLIGHT_X = 0.35
HIGHLIGHT_Y = 0.30

# name, centre x, centre y, radius, depth (larger is farther), base colour
ATOMS = [
    ("red", 38, 44, 20, 2, (0xE0, 0x3A, 0x2E)),
    ("green", 92, 40, 16, 3, (0x3C, 0xC0, 0x58)),
    ("yellow", 44, 92, 15, 1, (0xF2, 0xC1, 0x2E)),
    ("blue", 64, 64, 24, 0, (0x3A, 0x74, 0xE8)),
    ("violet", 94, 90, 17, 2, (0xA0, 0x4C, 0xD8)),
]


def shade(rgb, factor):
    """Scale a colour towards black (factor < 1) or white (factor > 1)."""
    if factor <= 1:
        return tuple(round(c * factor) for c in rgb)
    t = factor - 1
    return tuple(round(c + (255 - c) * t) for c in rgb)


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def atom_gradient(name, rgb):
    stops = [(0.0, shade(rgb, 1.75)), (0.25, shade(rgb, 1.15)), (0.7, rgb), (1.0, shade(rgb, 0.35))]
    lines = [
        f'    <radialGradient id="{name}" cx="{HIGHLIGHT_X}" cy="{HIGHLIGHT_Y}" r="0.85" '
        f'fx="{HIGHLIGHT_X}" fy="{HIGHLIGHT_Y}">'
    ]
    for offset, colour in stops:
        lines.append(f'      <stop offset="{offset}" stop-color="{hex_colour(colour)}"/>')
    lines.append("    </radialGradient>")
    return lines


def icon():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
        f'viewBox="0 0 {SIZE} {SIZE}">',
        "  <title>Velmora ScreenSaver</title>",
        "  <defs>",
        '    <radialGradient id="space" cx="0.4" cy="0.35" r="0.75">',
        '      <stop offset="0" stop-color="#1d2a55"/>',
        '      <stop offset="1" stop-color="#070a18"/>',
        "    </radialGradient>",
    ]
    for name, _x, _y, _r, _depth, rgb in ATOMS:
        lines += atom_gradient(name, rgb)
    lines.append("  </defs>")
    half = SIZE / 2
    lines.append(f'  <circle cx="{half:g}" cy="{half:g}" r="{half - 2:g}" fill="url(#space)"/>')
    for name, x, y, r, _depth, _rgb in sorted(ATOMS, key=lambda a: -a[4]):
        lines.append(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="url(#{name})"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__.strip())
    Path(argv[1]).write_text(icon(), encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
