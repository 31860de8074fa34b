#!/usr/bin/python3
"""Draw the program's window icon as PNG files, velmora-<side>.png for each
side that title bars and task lists ask for, from the picture that
make_windows_icon.py paints (the design of make_icon.py).

Usage:
    make_png_icons.py OUTDIR
"""

import sys
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_windows_icon  # noqa: E402  (the painted picture, DRAW pixels square)

SIDES = [16, 32, 48, 64, 128]


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__.strip())
    out = Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    picture = make_windows_icon.icon()
    for side in SIDES:
        picture.resize((side, side), Image.LANCZOS).save(out / f"velmora-{side}.png", optimize=True)


if __name__ == "__main__":
    main(sys.argv)
