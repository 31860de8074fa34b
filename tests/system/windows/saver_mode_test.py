#!/usr/bin/env python3
"""velmora.scr /s under Wine: it covers the screen, the picture moves, Shift
alone leaves it running, a typed key ends it with status 0, and, as it changed
no setting, it writes no styles file: none on a first run, and a file of 300
records and a tail stays as it was, date included. A still pointer leaves it
running, a movement of one pixel ends it with status 0. With
"ScreenSaveUsePassword" set and no "password.cpl" in the system folder (Wine
has none) a typed key still ends it at once; /a calls the system's password
change and ends without a saver screen.

Usage: saver_mode_test.py WINE_RUN PREFIX SAVER"""

import os
import subprocess
import sys
import tempfile
import time

import x11_screen
from wine_session import Wine, changed_fraction, ends_with, report, stop, varied, wait_for, windows_path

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
        failures += ends_with(process, 0, "a typed key")
    finally:
        stop(process)

    files = wine.user_files("AppData", "Roaming", "Velmora", "QuvaneStyles.dat")
    if files:
        failures.append(f"the saver changed no setting, yet wrote {files}")

    failures += pointer_run(wine, saver, covering)
    failures += password_runs(wine, saver, covering)
    return report(failures)


def styles_file(folder):
    """300 records of 656 bytes and 100 bytes of another, dated an hour back."""
    path = os.path.join(folder, "QuvaneStyles.dat")
    records = bytearray()
    for i in range(300):
        record = bytearray(RECORD)
        record[0:4] = (40 + i % 100).to_bytes(4, "little")
        records += record
    with open(path, "wb") as out:
        out.write(records + b"\x5a" * 100)
    stamp = time.time() - 3600
    os.utime(path, (stamp, stamp))
    return path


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
            failures += ends_with(process, 0, "a pointer movement of one pixel")
    finally:
        stop(process)
    return failures


def password_runs(wine, saver, covering):
    failures = []
    desktop = r"HKCU\Control Panel\Desktop"
    wine.reg("add", desktop, "/v", "ScreenSaveUsePassword", "/t", "REG_DWORD", "/d", "1", "/f")
    folder = tempfile.mkdtemp()
    styles = styles_file(folder)
    before = open(styles, "rb").read(), os.stat(styles).st_mtime_ns
    process = wine.start(saver, "/s", env={**os.environ, "VELMORA_CONFIG_DIR": windows_path(folder)})
    try:
        if not wait_for(covering, STARTUP_S):
            failures.append("with a password wanted: no window covers the screen")
        time.sleep(2)
        subprocess.run(["xdotool", "key", "a"], check=True)
        failures += ends_with(process, 0, "a typed key, with a password wanted but no password.cpl,")
    finally:
        stop(process)
        wine.reg("delete", desktop, "/v", "ScreenSaveUsePassword", "/f")
    if (open(styles, "rb").read(), os.stat(styles).st_mtime_ns) != before:
        failures.append("a saver that changed no setting rewrote a styles file of 300 records")

    try:
        status = wine.run(saver, "/a", "0", timeout=STARTUP_S).returncode
        if status != 0:
            failures.append(f"/a 0 ended with status {status}")
    except subprocess.TimeoutExpired:
        failures.append("/a 0 did not end")
    return failures


if __name__ == "__main__":
    sys.exit(main())
