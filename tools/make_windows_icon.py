#!/usr/bin/python3
"""Draw the Windows program's icon (.ico) from the same design as the SVG icon
of make_icon.py: its atoms, colours and light, painted with Pillow in the
sizes Windows asks of a program icon.

Usage:
    make_windows_icon.py OUTFILE.ico
"""

import sys
from pathlib import Path

import numpy as np
from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_icon  # noqa: E402  (the design: ATOMS, SIZE, HIGHLIGHT_X/Y, shade)

SIZES = [16, 24, 32, 48, 64, 128, 256]
DRAW = 256  # pixels; every size is scaled down from this one
SCALE = DRAW / make_icon.SIZE


def radial(stops, centre, radius):
    """An RGB image of a radial gradient: stops as (offset, (r, g, b)), radius in pixels."""
    y, x = np.mgrid[0:DRAW, 0:DRAW] + 0.5
    t = np.clip(np.hypot(x - centre[0], y - centre[1]) / radius, 0, 1)
    offsets = [s[0] for s in stops]
    channels = [np.interp(t, offsets, [s[1][c] for s in stops]) for c in range(3)]
    return np.dstack(channels)


def disc(cx, cy, r):
    """Coverage 0..1 of a circle, softened over one pixel at its rim."""
    y, x = np.mgrid[0:DRAW, 0:DRAW] + 0.5
    return np.clip(r - np.hypot(x - cx, y - cy) + 0.5, 0, 1)


def icon():
    rgb = np.zeros((DRAW, DRAW, 3))
    alpha = np.zeros((DRAW, DRAW))

    def paint(colour, coverage):
        nonlocal rgb, alpha
        rgb = rgb * (1 - coverage[..., None]) + colour * coverage[..., None]
        alpha = np.maximum(alpha, coverage)

    half = DRAW / 2
    space = radial([(0, (0x1D, 0x2A, 0x55)), (1, (0x07, 0x0A, 0x18))], (0.4 * DRAW, 0.35 * DRAW), 0.75 * DRAW)
    paint(space, disc(half, half, half - 2 * SCALE))
    for _name, x, y, r, _depth, base in sorted(make_icon.ATOMS, key=lambda a: -a[4]):
        cx, cy, rr = x * SCALE, y * SCALE, r * SCALE
        spot = (cx - rr + 2 * rr * make_icon.HIGHLIGHT_X, cy - rr + 2 * rr * make_icon.HIGHLIGHT_Y)
        stops = [(0.0, make_icon.shade(base, 1.75)), (0.25, make_icon.shade(base, 1.15)), (0.7, base),
                 (1.0, make_icon.shade(base, 0.35))]
        paint(radial(stops, spot, 0.85 * 2 * rr), disc(cx, cy, rr))
    pixels = np.dstack([rgb, alpha * 255]).round().clip(0, 255).astype(np.uint8)
    return Image.fromarray(pixels, "RGBA")


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__.strip())
    icon().save(argv[1], format="ICO", sizes=[(s, s) for s in SIZES])


if __name__ == "__main__":
    main(sys.argv)
