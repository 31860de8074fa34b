#!/usr/bin/env python3
"""velmora.scr /c under Wine with a saved picture that cannot be loaded: the
error is shown, then the options dialog opens all the same, so that the
picture can be changed. Typing the path past the record's 255 bytes is refused
with a message and the previous path is kept. Closing the dialog by its close
box leaves the styles file as it was, and the program ends with status 1.

Usage: failed_start_test.py WINE_RUN PREFIX SAVER DIALOG_PROBE"""

import glob
import os
import subprocess
import sys
import time

from wine_session import Wine, ends_with, probe_dialog, report, stop, wait_for

STARTUP_S = 90
# Byte offsets in the styles file's record.
BACKGROUND_INDEX, USE_CUSTOM_IMAGE, CUSTOM_IMAGE_PATH = 32, 36, 37
MISSING = b"C:\\no\\such\\picture.jpg"
# Ids of options_resource.h.
PAGE_CONTROL, CUSTOM_IMAGE_PATH_EDIT = 2100, 2010


def record():
    data = bytearray(656)
    data[BACKGROUND_INDEX] = 1
    data[USE_CUSTOM_IMAGE] = 1
    data[CUSTOM_IMAGE_PATH] = len(MISSING)
    data[CUSTOM_IMAGE_PATH + 1:CUSTOM_IMAGE_PATH + 1 + len(MISSING)] = MISSING
    return bytes(data)


def window_named(name):
    """A shown window of exactly that name: the dialog exists, hidden, before it is shown."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"], capture_output=True,
                         text=True).stdout.split()
    return int(out[0]) if out else None


def press(window, key):
    """A key typed into the window, given the focus first (no window manager does that here)."""
    subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], check=False)
    time.sleep(0.3)
    subprocess.run(["xdotool", "key", key], check=False)


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def main():
    wine = Wine(sys.argv[1], sys.argv[2])
    saver, probe_exe = sys.argv[3], sys.argv[4]
    roaming = glob.glob(wine.drive_c("users", "*", "AppData", "Roaming"))
    if not roaming:
        raise SystemExit("FAIL: the prefix has no user profile")
    folder = os.path.join(roaming[0], "Velmora")
    os.makedirs(folder, exist_ok=True)
    styles = os.path.join(folder, "QuvaneStyles.dat")
    with open(styles, "wb") as out:
        out.write(record())
    failures = []

    process = wine.start(saver, "/c")
    try:
        box = wait_for(lambda: window_named("Velmora ScreenSaver"), STARTUP_S)
        if box is None:
            raise SystemExit("FAIL: no error message for the missing picture")
        if window_named("Velmora ScreenSaver options") is not None:
            failures.append("the dialog was shown before the message was answered")
        press(box, "Return")
        dialog = wait_for(lambda: window_named("Velmora ScreenSaver options"), 30)
        if dialog is None:
            raise SystemExit("FAIL: the options dialog did not open after the failed start")

        # The path box holds the loaded path; typing past 255 bytes is refused.
        found = probe_dialog(wine, probe_exe, PAGE_CONTROL, CUSTOM_IMAGE_PATH_EDIT)
        tabs, edit = found.get(PAGE_CONTROL), found.get(CUSTOM_IMAGE_PATH_EDIT)
        if not tabs or not edit:
            raise SystemExit("FAIL: the probe found no page control or path box")
        click(tabs[0] + 20, tabs[1] + 10)
        click(edit[0] + 20, (edit[1] + edit[3]) // 2)
        subprocess.run(["xdotool", "key", "End"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "2", "x" * (256 - len(MISSING))], check=True)
        refusal = wait_for(lambda: window_named("Path too long"), 30)
        if refusal is None:
            failures.append("a path past 255 bytes was not refused with a message")
        else:
            press(refusal, "Return")
        press(dialog, "Escape")
        failures += ends_with(process, 1, "the close box")
        with open(styles, "rb") as kept:
            if kept.read() != record():
                failures.append("the styles file changed")
    finally:
        stop(process)
        os.remove(styles)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
