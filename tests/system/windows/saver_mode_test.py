#!/usr/bin/env python3
"""velmora.scr /s under Wine: it covers the screen, the picture moves, Shift
alone leaves it running, a typed key ends it with status 0, and the styles file
is then written whole. A still pointer leaves it running, a movement of one
pixel ends it with status 0. With "ScreenSaveUsePassword" set and no "password.cpl"
in the system folder (Wine has none) a typed key still ends it at once; /a
calls the system's password change and ends without a saver screen.

Usage: saver_mode_test.py WINE_RUN PREFIX SAVER"""

import os
import subprocess
import sys
import time

import x11_screen
from wine_session import Wine, changed_fraction, report, stop, varied, wait_for

RECORD = 656
STARTUP_S = 90  # Wine's first start of a program on a loaded machine


def main():
    wine = Wine(sys.argv[1], sys.argv[2])
    saver = sys.argv[3]
    for old in wine.user_files("AppData", "Roaming", "Velmora", "QuvaneStyles.dat"):
        os.remove(old)
    screen = x11_screen.root_size()
    failures = []

    def covering():
        return any(name == "Velmora ScreenSaver" and (w, h) == screen and (x, y) == (0, 0) and level == 1
                   for _, name, w, h, x, y, level in x11_screen.windows()) or None

    process = wine.start(saver, "/s")
    try:
        if not wait_for(covering, STARTUP_S):
            failures.append(f"no top-level window covers the {screen[0]}x{screen[1]} screen")
        first = wait_for(lambda: (lambda p: p if varied(p) else None)(x11_screen.grab()), STARTUP_S)
        if first is None:
            failures.append("nothing was drawn on the screen")
        else:
            time.sleep(1.5)
            second = x11_screen.grab()
            moved = changed_fraction(first, second)
            if moved < 0.02:
                failures.append(f"the picture did not move: {moved:.4f} of the pixels changed in 1.5 s")

        subprocess.run(["xdotool", "key", "shift"], check=True)
        time.sleep(2)
        if process.poll() is not None:
            failures.append(f"Shift alone ended the saver (status {process.returncode})")

        subprocess.run(["xdotool", "key", "a"], check=True)
        try:
            status = process.wait(timeout=30)
            if status != 0:
                failures.append(f"the saver ended with status {status}")
        except subprocess.TimeoutExpired:
            failures.append("a typed key did not end the saver")
    finally:
        stop(process)

    files = wine.user_files("AppData", "Roaming", "Velmora", "QuvaneStyles.dat")
    if len(files) != 1:
        failures.append(f"expected one styles file in the user's application data, found {files}")
    else:
        data = open(files[0], "rb").read()
        if len(data) != RECORD:
            failures.append(f"styles file of {len(data)} bytes, expected one whole record")
        elif int.from_bytes(data[0:4], "little") != 120:
            failures.append("the saved record does not hold the default 120 molecules")

    failures += pointer_run(wine, saver, covering)
    failures += password_runs(wine, saver, covering)
    return report(failures)


def pointer_run(wine, saver, covering):
    failures = []
    process = wine.start(saver, "/s")
    try:
        if not wait_for(covering, STARTUP_S):
            failures.append("pointer run: no window covers the screen")
        time.sleep(3)
        if process.poll() is not None:
            failures.append(f"the saver ended with the pointer standing still (status {process.returncode})")
        else:
            subprocess.run(["xdotool", "mousemove_relative", "1", "0"], check=True)
            status = process.wait(timeout=30)
            if status != 0:
                failures.append(f"after a pointer movement the saver ended with status {status}")
    except subprocess.TimeoutExpired:
        failures.append("a pointer movement of one pixel did not end the saver")
    finally:
        stop(process)
    return failures


def password_runs(wine, saver, covering):
    failures = []
    desktop = r"HKCU\Control Panel\Desktop"
    wine.run("reg", "add", desktop, "/v", "ScreenSaveUsePassword", "/t", "REG_DWORD", "/d", "1", "/f")
    process = wine.start(saver, "/s")
    try:
        if not wait_for(covering, STARTUP_S):
            failures.append("with a password wanted: no window covers the screen")
        time.sleep(2)
        subprocess.run(["xdotool", "key", "a"], check=True)
        status = process.wait(timeout=30)
        if status != 0:
            failures.append(f"with a password wanted but no password.cpl the saver ended with status {status}")
    except subprocess.TimeoutExpired:
        failures.append("with a password wanted but no password.cpl a typed key did not end the saver")
    finally:
        stop(process)
        wine.run("reg", "delete", desktop, "/v", "ScreenSaveUsePassword", "/f")

    try:
        status = wine.run(saver, "/a", "0", timeout=STARTUP_S).returncode
        if status != 0:
            failures.append(f"/a 0 ended with status {status}")
    except subprocess.TimeoutExpired:
        failures.append("/a 0 did not end")
    return failures


if __name__ == "__main__":
    sys.exit(main())
