"""picture_stats.py PICTURE [PREVIOUS]: prints the picture's mean grey level,
its standard deviation, and the share of pixels that differ from PREVIOUS
(1 without one)."""

import os
import sys

from PIL import Image, ImageChops, ImageStat

picture = Image.open(sys.argv[1]).convert("L")
stats = ImageStat.Stat(picture)
changed = 1.0
if len(sys.argv) > 2 and os.path.exists(sys.argv[2]):
    previous = Image.open(sys.argv[2]).convert("L")
    if previous.size == picture.size:
        difference = ImageChops.difference(picture, previous).point(lambda v: 255 if v > 8 else 0)
        changed = ImageStat.Stat(difference).mean[0] / 255
print(f"{stats.mean[0]:.1f} {stats.stddev[0]:.1f} {changed:.3f}")
