#!/usr/bin/env python3
"""velmora.scr /c under Wine: the options dialog opens with its five sheets and
a drawing preview; a track bar moved with real input (mouse and keyboard through
the X server) changes the preview once Apply is pressed, Apply writes the styles
file with the new value, and OK closes the dialog with status 0.

Usage: configuration_mode_test.py WINE_RUN PREFIX SAVER DIALOG_PROBE"""

import os
import subprocess
import sys
import time

import x11_screen
from wine_session import Wine, wait_for

STARTUP_S = 90
PAGE_CONTROL, TRACKBAR5, APPLY, OK = 2100, 2001, 2103, 2102  # ids of options_resource.h
MOLECULE_SIZE_OFFSET = 4
PREVIEW = (335, 445)


def atom_pixels(picture):
    """Share of bright grey pixels: the silver atoms, against the blue background."""
    p = picture.astype(int)
    spread = p.max(axis=2) - p.min(axis=2)
    return float(((spread < 24) & (p.mean(axis=2) > 90)).mean())


def atoms_shown(window, frames=5):
    """Mean share of atom pixels over a few frames of the preview."""
    shares = []
    for _ in range(frames):
        shares.append(atom_pixels(x11_screen.grab(window)))
        time.sleep(0.3)
    return sum(shares) / len(shares)


def main():
    wine = Wine(sys.argv[1], sys.argv[2])
    saver, probe_exe = sys.argv[3], sys.argv[4]
    for old in wine.user_files("AppData", "Roaming", "Velmora", "QuvaneStyles.dat"):
        os.remove(old)
    failures = []

    def probe(*ids):
        out = subprocess.run([wine.run_script, wine.prefix, probe_exe, *map(str, ids)], capture_output=True,
                             text=True, timeout=120).stdout
        found = {}
        for line in out.replace("\r", "").splitlines():
            parts = line.split()
            if parts[0] == "tabs":
                found["tabs"] = int(parts[1])
            elif parts[0] == "control" and len(parts) == 8:
                found[int(parts[1])] = [int(v) for v in parts[2:]]
        return found

    def click(x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)

    def preview():
        for window, name, w, h, _, _, _ in x11_screen.windows():
            if not name and abs(w - PREVIEW[0]) <= 2 and abs(h - PREVIEW[1]) <= 4:
                return window
        return None

    process = wine.start(saver, "/c")
    try:
        if not wait_for(lambda: any(w[1] == "Velmora ScreenSaver options" for w in x11_screen.windows()) or None,
                        STARTUP_S):
            raise SystemExit("FAIL: no options dialog")
        found = probe(PAGE_CONTROL, TRACKBAR5, APPLY, OK)
        if found.get("tabs") != 5:
            failures.append(f"the page control has {found.get('tabs')} sheets")
        window = wait_for(preview, 30)
        if not window:
            raise SystemExit("FAIL: no preview window")
        # Settled once atoms show; several frames, as the molecules turn and the camera moves.
        if wait_for(lambda: atom_pixels(x11_screen.grab(window)) > 0 or None, STARTUP_S) is None:
            raise SystemExit("FAIL: the preview shows no molecules")
        before = atoms_shown(window)

        # The first tab, "General", and its molecule size bar, moved to its end.
        tabs = found[PAGE_CONTROL]
        click(tabs[0] + 20, tabs[1] + 10)
        time.sleep(1)
        bar = probe(TRACKBAR5)[TRACKBAR5]
        click(bar[0] + 12, (bar[1] + bar[3]) // 2)
        subprocess.run(["xdotool", "key", "End"], check=True)
        time.sleep(1)
        position = probe(TRACKBAR5)[TRACKBAR5][5]
        if position != 20:
            failures.append(f"the molecule size bar stands at {position} after End, not at 20")

        apply = found[APPLY]
        click((apply[0] + apply[2]) // 2, (apply[1] + apply[3]) // 2)
        files = wait_for(lambda: wine.user_files("AppData", "Roaming", "Velmora", "QuvaneStyles.dat") or None, 20)
        if not files:
            failures.append("Apply wrote no styles file")
        else:
            time.sleep(1)
            data = open(files[0], "rb").read()
            if len(data) != 656 or int.from_bytes(data[MOLECULE_SIZE_OFFSET:MOLECULE_SIZE_OFFSET + 4], "little") != 20:
                failures.append(f"the styles file ({len(data)} bytes) does not hold molecule size 20")
        after = atoms_shown(window)
        print(f"atom pixels before {before:.4f} after {after:.4f}")
        if after < 2 * before:
            failures.append(f"the preview's molecules did not grow: {before:.4f} -> {after:.4f} of its pixels")

        ok = found[OK]
        click((ok[0] + ok[2]) // 2, (ok[1] + ok[3]) // 2)
        try:
            status = process.wait(timeout=30)
            if status != 0:
                failures.append(f"the program ended with status {status}")
        except subprocess.TimeoutExpired:
            failures.append("OK did not close the dialog")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
