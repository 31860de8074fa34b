"""frames_per_window.py LOG SECONDS: from a client's protocol log
(WAYLAND_DEBUG=client), prints for each top-level window the number of
buffers it showed in the log's last SECONDS, one "SURFACE FRAMES" line a
window, in the order the windows were made. A window's frames are the buffers
attached to its surface or to a sub-surface of it."""

import re
import sys

stamp = re.compile(r"^\[\s*(\d+\.\d+)\]")
xdg_surface = re.compile(r"-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)")
toplevel = re.compile(r"-> xdg_surface@(\d+)\.get_toplevel\(")
subsurface = re.compile(r"-> wl_subcompositor@\d+\.get_subsurface\(new id wl_subsurface@\d+, wl_surface@(\d+), "
                        r"wl_surface@(\d+)\)")
attached = re.compile(r"-> wl_surface@(\d+)\.attach\(wl_buffer@")

surface_of_xdg, parent_of, windows, attaches = {}, {}, [], []
end = 0.0
with open(sys.argv[1], errors="replace") as log:
    for line in log:
        time = stamp.match(line)
        if time:
            end = max(end, float(time[1]))
        if m := xdg_surface.search(line):
            surface_of_xdg[m[1]] = m[2]
        elif m := toplevel.search(line):
            windows.append(surface_of_xdg[m[1]])
        elif m := subsurface.search(line):
            parent_of[m[1]] = m[2]
        elif (m := attached.search(line)) and time:
            attaches.append((float(time[1]), m[1]))

since = end - float(sys.argv[2]) * 1000
frames = dict.fromkeys(windows, 0)
for t, surface in attaches:
    while surface in parent_of:
        surface = parent_of[surface]
    if t >= since and surface in frames:
        frames[surface] += 1
for window in windows:
    print(window, frames[window])
