#!/usr/bin/env python3
"""Draws velmora.ico: a small molecule of lit spheres on a dark round field,
in the sizes Windows asks of a program icon. Usage: make_icon.py OUTPUT.ico"""

import sys

from PIL import Image, ImageDraw

SIZES = [16, 24, 32, 48, 64, 128, 256]
DRAW = 256  # every size is scaled down from this one

# Atoms: centre and radius as fractions of the icon, colour (r, g, b); later ones in front.
ATOMS = [
    ((0.68, 0.30), 0.17, (70, 120, 230)),
    ((0.30, 0.66), 0.19, (220, 60, 70)),
    ((0.72, 0.70), 0.15, (240, 200, 60)),
    ((0.45, 0.42), 0.24, (200, 200, 210)),
]
LIGHT = (-0.45, -0.55, 0.70)  # towards the viewer's upper left


def sphere(size, colour):
    """A sphere lit from LIGHT: ambient, diffuse and a small highlight."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    px = img.load()
    lx, ly, lz = LIGHT
    norm = (lx * lx + ly * ly + lz * lz) ** 0.5
    lx, ly, lz = lx / norm, ly / norm, lz / norm
    r = size / 2
    for y in range(size):
        for x in range(size):
            nx, ny = (x + 0.5 - r) / r, (y + 0.5 - r) / r
            d2 = nx * nx + ny * ny
            if d2 > 1:
                continue
            nz = (1 - d2) ** 0.5
            diffuse = max(0.0, nx * lx + ny * ly + nz * lz)
            spec = diffuse ** 24
            shade = [min(255, int(c * (0.18 + 0.82 * diffuse) + 255 * 0.6 * spec)) for c in colour]
            edge = min(1.0, (1 - d2 ** 0.5) * r)  # soft rim
            px[x, y] = (*shade, int(255 * edge))
    return img


def icon():
    img = Image.new("RGBA", (DRAW, DRAW), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse((4, 4, DRAW - 5, DRAW - 5), fill=(18, 16, 48, 255))
    bonds = ImageDraw.Draw(img)
    centre = ATOMS[-1][0]
    for (cx, cy), _, _ in ATOMS[:-1]:
        bonds.line((cx * DRAW, cy * DRAW, centre[0] * DRAW, centre[1] * DRAW), fill=(150, 150, 170, 255), width=10)
    for (cx, cy), radius, colour in ATOMS:
        size = int(2 * radius * DRAW)
        img.alpha_composite(sphere(size, colour), (int(cx * DRAW - size / 2), int(cy * DRAW - size / 2)))
    return img


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    icon().save(sys.argv[1], format="ICO", sizes=[(s, s) for s in SIZES])


if __name__ == "__main__":
    main()
