#!/usr/bin/env python3
"""velmora.scr /c under Wine: the options dialog opens with its five sheets and
a drawing preview; the settings lists hold their entries; track bars moved with real input (mouse and keyboard through
the X server) reach the styles file through Apply, Enter in a list presses no
button, and once "Light affect
background" is ticked the light's intensity bar, from 0 to 40, turns the
preview from dark to bright; OK closes the dialog with status 0.

Usage: configuration_mode_test.py WINE_RUN PREFIX SAVER DIALOG_PROBE"""

import os
import subprocess
import sys
import time

import x11_screen
from wine_session import Wine, ends_with, probe_dialog, report, stop, varied, wait_for

STARTUP_S = 90
# Ids of options_resource.h.
PAGE_CONTROL, APPLY, OK, BACKGROUND_LIST, BROWSE = 2100, 2103, 2102, 2008, 2107
MOLECULE_SIZE_BAR, LIGHT_INTENSITY_BAR, LIGHT_AFFECTS_BACKGROUND_BOX = 2001, 2016, 2020
# The settings lists (backgroundList, behaviorList, backgroundMotionList) and their entries.
LISTS = {2008: "Computing|Inferno|Chemistry|Space|Matrix", 2012: "Type 1|Type 2|Random", 2014: "Turn|Roll|Pitch"}
# Byte offsets in the styles file's record.
MOLECULE_SIZE, LIGHT_INTENSITY, LIGHT_AFFECTS_BACKGROUND = 4, 308, 324
PREVIEW = (335, 445)


def brightness(window, frames=5):
    """Mean brightness of the preview over a few frames, as the scene turns."""
    values = []
    for _ in range(frames):
        values.append(float(x11_screen.grab(window).mean()))
        time.sleep(0.3)
    return sum(values) / len(values)


def main():
    wine = Wine(sys.argv[1], sys.argv[2])
    saver, probe_exe = sys.argv[3], sys.argv[4]
    for old in wine.user_files("AppData", "Roaming", "Velmora", "QuvaneStyles.dat"):
        os.remove(old)
    failures = []

    def probe(*ids):
        return probe_dialog(wine, probe_exe, *ids)

    def click(x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)

    def preview():
        for window, name, w, h, _, _, _ in x11_screen.windows():
            if not name and abs(w - PREVIEW[0]) <= 2 and abs(h - PREVIEW[1]) <= 4:
                return window
        return None

    def centre(rect):
        return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2

    def styles_record():
        files = wine.user_files("AppData", "Roaming", "Velmora", "QuvaneStyles.dat")
        return open(files[0], "rb").read() if files else b""

    def field(record, offset, size=4):
        return int.from_bytes(record[offset:offset + size], "little")

    process = wine.start(saver, "/c")
    try:
        if not wait_for(lambda: any(w[1] == "Velmora ScreenSaver options" for w in x11_screen.windows()) or None,
                        STARTUP_S):
            raise SystemExit("FAIL: no options dialog")
        found = probe(PAGE_CONTROL, MOLECULE_SIZE_BAR, LIGHT_INTENSITY_BAR, LIGHT_AFFECTS_BACKGROUND_BOX, APPLY, OK)
        if found.get("tabs") != 5:
            failures.append(f"the page control has {found.get('tabs')} sheets")
        lists = probe(*LISTS)
        for list_id, entries in LISTS.items():
            if lists.get(("items", list_id)) != entries:
                failures.append(f"the list {list_id} holds {lists.get(('items', list_id))!r}, not {entries!r}")
        window = wait_for(preview, 30)
        if not window:
            raise SystemExit("FAIL: no preview window")
        if wait_for(lambda: varied(x11_screen.grab(window)) or None, STARTUP_S) is None:
            raise SystemExit("FAIL: the preview draws nothing")

        # The first tab, "General": the molecule size bar to its end.
        tabs = found[PAGE_CONTROL]
        click(tabs[0] + 20, tabs[1] + 10)
        time.sleep(1)
        click(found[MOLECULE_SIZE_BAR][0] + 12, centre(found[MOLECULE_SIZE_BAR])[1])
        subprocess.run(["xdotool", "key", "End"], check=True)
        time.sleep(0.5)
        position = probe(MOLECULE_SIZE_BAR)[MOLECULE_SIZE_BAR][5]
        if position != 20:
            failures.append(f"the molecule size bar stands at {position} after End, not at 20")

        # Enter in a list presses no button of the sheet: no file
        # dialog opens (Browse), and the options dialog stays; even after Browse
        # has been used, which leaves the focus on it.
        more = probe(BACKGROUND_LIST, BROWSE)
        background = more[BACKGROUND_LIST]
        names_before = {w[1] for w in x11_screen.windows()}
        click(*centre(more[BROWSE]))
        if wait_for(lambda: ({w[1] for w in x11_screen.windows()} - names_before) or None, 30) is None:
            failures.append("Browse opened no file dialog")
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        wait_for(lambda: not ({w[1] for w in x11_screen.windows()} - names_before) or None, 30)
        for name, target in (("background list", background),):
            names_before = {w[1] for w in x11_screen.windows()}
            click(target[0] + 12, centre(target)[1])
            subprocess.run(["xdotool", "key", "Return"], check=True)
            time.sleep(2)
            names = {w[1] for w in x11_screen.windows()}
            if names - names_before or "Velmora ScreenSaver options" not in names or process.poll() is not None:
                failures.append(f"Enter in the {name} opened {sorted(names - names_before)} or closed the dialog")
                subprocess.run(["xdotool", "key", "Escape"], check=False)
                time.sleep(1)

        # Two sheets on with the arrow keys, "Lighting": the light shades the background.
        click(tabs[0] + 20, tabs[1] + 10)
        subprocess.run(["xdotool", "key", "Right", "Right"], check=True)
        time.sleep(1)
        click(found[LIGHT_AFFECTS_BACKGROUND_BOX][0] + 6, centre(found[LIGHT_AFFECTS_BACKGROUND_BOX])[1])
        click(found[LIGHT_INTENSITY_BAR][0] + 12, centre(found[LIGHT_INTENSITY_BAR])[1])
        subprocess.run(["xdotool", "key", "Home"], check=True)
        time.sleep(0.5)
        click(*centre(found[APPLY]))
        if not wait_for(lambda: field(styles_record(), LIGHT_AFFECTS_BACKGROUND, 1) == 1 or None, 20):
            failures.append("Apply did not store \"Light affect background\"")
        time.sleep(1)
        dim = brightness(window)

        click(found[LIGHT_INTENSITY_BAR][0] + 12, centre(found[LIGHT_INTENSITY_BAR])[1])
        subprocess.run(["xdotool", "key", "End"], check=True)
        time.sleep(0.5)
        click(*centre(found[APPLY]))
        if not wait_for(lambda: field(styles_record(), LIGHT_INTENSITY) == 40 or None, 20):
            failures.append("Apply did not store the light intensity 40")
        time.sleep(1)
        bright = brightness(window)
        print(f"preview brightness {dim:.1f} -> {bright:.1f}")
        if bright < 3 * dim:
            failures.append(f"the intensity bar did not light the preview: brightness {dim:.1f} -> {bright:.1f}")
        record = styles_record()
        if len(record) != 656 or field(record, MOLECULE_SIZE) != 20:
            failures.append(f"the styles file ({len(record)} bytes) does not hold molecule size 20")

        click(*centre(found[OK]))
        failures += ends_with(process, 0, "OK")
    finally:
        stop(process)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
