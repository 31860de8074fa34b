#!/usr/bin/env python3
"""velmora.scr /c under Wine with a saved picture that cannot be opened, its
path as long as the record holds (a user's folder named beyond ASCII, then a
name with no place to break): the error box fits the screen, its text broken
into lines instead of stretching the box, and Enter closes it.

Usage: error_box_test.py WINE_RUN PREFIX SAVER"""

import os
import subprocess
import sys

import x11_screen
from wine_session import Wine, report, stop, wait_for

STARTUP_S = 90
# Byte offsets in the styles file's record.
MOLECULE_COUNT, USE_CUSTOM_IMAGE, CUSTOM_IMAGE_PATH = 0, 36, 37


def record(path):
    data = bytearray(656)
    data[MOLECULE_COUNT:MOLECULE_COUNT + 4] = (120).to_bytes(4, "little")
    data[USE_CUSTOM_IMAGE] = 1
    text = path.encode("utf-8")
    assert len(text) <= 255
    data[CUSTOM_IMAGE_PATH] = len(text)
    data[CUSTOM_IMAGE_PATH + 1:CUSTOM_IMAGE_PATH + 1 + len(text)] = text
    return bytes(data)


def main():
    wine = Wine(sys.argv[1], sys.argv[2])
    saver = sys.argv[3]
    failures = []
    appdata = os.path.dirname(wine.user_files("AppData", "Roaming")[0] + "/")
    styles = os.path.join(appdata, "Velmora", "QuvaneStyles.dat")
    os.makedirs(os.path.dirname(styles), exist_ok=True)
    path = "C:\\Users\\J\u00f6rg\\Pictures\\" + "a" * 200 + ".jpg"
    with open(styles, "wb") as f:
        f.write(record(path))
    screen_width, screen_height = x11_screen.root_size()

    def error_box():
        for window in x11_screen.windows():
            if window[1] == "Velmora ScreenSaver" and window[2] > 50 and window[3] > 50:
                return window
        return None

    process = wine.start(saver, "/c")
    try:
        box = wait_for(error_box, STARTUP_S)
        if not box:
            failures.append("no error box for the picture that cannot be opened")
        else:
            width, height = box[2], box[3]
            print(f"error box {width} x {height} px on a {screen_width} x {screen_height} px screen")
            if width > screen_width or height > screen_height:
                failures.append(f"the error box ({width} x {height} px) is larger than the screen")
            if width > screen_width * 3 // 4:
                failures.append(f"the error box is {width} px wide: the path was not broken into lines")
            subprocess.run(["xdotool", "key", "Return"], check=True)
            if not wait_for(lambda: not error_box() or None, 30):
                failures.append("Enter did not close the error box")
    finally:
        stop(process)
        os.remove(styles)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
