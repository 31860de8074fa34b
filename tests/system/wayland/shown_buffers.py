"""shown_buffers.py LOG: from a client's protocol log (WAYLAND_DEBUG=client),
prints for each surface its buffer scale and the size of the last buffer it
showed, one "SCALE WIDTHxHEIGHT" line a surface. Buffer ids are used again once
a buffer is gone, so a buffer's size is the one it was last made with."""

import re
import sys

made = re.compile(r"create_buffer\(new id wl_buffer@(\d+), \d+, (\d+), (\d+),")
attached = re.compile(r"-> wl_surface@(\d+)\.attach\(wl_buffer@(\d+),")
scaled = re.compile(r"-> wl_surface@(\d+)\.set_buffer_scale\((\d+)\)")

sizes, shown, scales = {}, {}, {}
with open(sys.argv[1], errors="replace") as log:
    for line in log:
        if m := made.search(line):
            sizes[m[1]] = f"{m[2]}x{m[3]}"
        elif m := attached.search(line):
            shown[m[1]] = sizes.get(m[2], "unknown")
        elif m := scaled.search(line):
            scales[m[1]] = m[2]
for surface in sorted(shown, key=int):
    print(scales.get(surface, "1"), shown[surface])
