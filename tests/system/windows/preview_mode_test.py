#!/usr/bin/env python3
"""velmora.scr /p HWND under Wine, started by a small host program into its
window: the preview draws and moves, follows the window's client size, and ends
with status 0 when the host destroys the window; when the host's process is
killed instead (the settings page ended from outside), the preview's process
ends within two seconds all the same. Space typed into the preview opens the
options dialog beside it, showing the settings in force and a moving preview
of its own, while the preview in the host's window turns black and still.

Wine draws a GL child window into an X window of its own, off the screen, rather
than onto its parent; the test reads that window.

Usage: preview_mode_test.py WINE_RUN PREFIX SAVER PREVIEW_HOST DIALOG_PROBE"""

import os
import subprocess
import sys
import tempfile
import time

import x11_screen
from wine_session import Wine, changed_fraction, ends_with, probe_dialog, report, stop, varied, wait_for, windows_path

STARTUP_S = 90
HOST_KILLED_END_S = 2.0
# Ids of options_resource.h, and the default molecule count the slider shows.
MOLECULE_COUNT_BAR, STYLE_LIST = 2000, 2104
DEFAULT_MOLECULE_COUNT = 120
DIALOG_PREVIEW = (335, 445)


def gl_child(size, slack=(0, 0)):
    """The unnamed X window of about the given size that shows a preview."""
    for window, name, w, h, _, _, _ in x11_screen.windows():
        if not name and abs(w - size[0]) <= slack[0] and abs(h - size[1]) <= slack[1]:
            return window
    return None


def moves(window):
    """Why a preview window fails to draw and move, or None."""
    first = wait_for(lambda: (lambda p: p if varied(p) else None)(x11_screen.grab(window)), STARTUP_S)
    if first is None:
        return "draws nothing"
    time.sleep(1.5)
    moved = changed_fraction(first, x11_screen.grab(window))
    return None if moved >= 0.02 else f"did not move: {moved:.4f} of its pixels changed in 1.5 s"


def previews(prefix):
    """Process ids of the previews (velmora.scr /p) that run in the Wine prefix."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = f.read().lower().split(b"\0")
            with open(f"/proc/{pid}/environ", "rb") as f:
                environment = f.read().split(b"\0")
        except OSError:
            continue
        if (any(a.endswith(b"velmora.scr") for a in args) and b"/p" in args
                and f"WINEPREFIX={prefix}".encode() in environment):
            found.append(int(pid))
    return found


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def start_host(wine, saver, host, folder):
    """The host program, started on the saver with its watched folder, and the
    size of its preview window (None when its first line says something else)."""
    process = wine.start(host, windows_path(saver), windows_path(folder), stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline().split()
    if len(line) != 3 or line[0] != "window":
        print("the host program said:", " ".join(line))
        return process, None
    return process, tuple(int(v) for v in line[2].split("x"))


def close_host(process, folder, run):
    """The host destroys its window: the preview ends, with status 0 (the host
    ends with the preview's status, 99 when the preview outlived the window)."""
    open(f"{folder}/close", "w").close()
    return ends_with(process, 0, f"destroying the host's window ({run})", timeout=60)


def host_process_killed(wine, saver, host):
    """The host's process killed while the preview draws: the preview ends too."""
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        process, size = start_host(wine, saver, host, folder)
        started = []
        try:
            if not size:
                return ["second run: the host program gave no preview window"]
            if not wait_for(lambda: gl_child(size), STARTUP_S):
                return ["second run: no window shows the preview"]
            started = wait_for(lambda: previews(wine.prefix) or None, 10) or []
            if not started:
                return ["second run: the preview's process was not found"]
            process.kill()
            process.wait()
            killed = time.monotonic()
            wait_for(lambda: not any(alive(pid) for pid in started), 10, step=0.05)
            took = time.monotonic() - killed
            print(f"preview ended {took:.2f} s after its host's process was killed")
            if any(alive(pid) for pid in started):
                failures.append("the preview kept running after its host's process was killed")
            elif took > HOST_KILLED_END_S:
                failures.append(f"the preview took {took:.2f} s to end after its host's process was killed")
        finally:
            stop(process)
            for pid in started:
                if alive(pid):
                    os.kill(pid, 9)
    return failures


def space_opens_options(wine, saver, host, probe_exe):
    """Space in the preview: the options dialog opens with the settings in force."""
    for old in wine.user_files("AppData", "Roaming", "Velmora", "QuvaneStyles.dat"):
        os.remove(old)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        process, size = start_host(wine, saver, host, folder)
        try:
            if not size:
                return ["Space run: the host program gave no preview window"]
            window = wait_for(lambda: gl_child(size), STARTUP_S)
            if not window or wait_for(lambda: varied(x11_screen.grab(window)) or None, STARTUP_S) is None:
                return ["Space run: the preview draws nothing"]

            open(f"{folder}/space", "w").close()
            if not wait_for(lambda: any(w[1] == "Velmora ScreenSaver options" for w in x11_screen.windows()) or None,
                            STARTUP_S):
                failures.append("Space in the preview opened no options dialog")
            else:
                found = probe_dialog(wine, probe_exe, MOLECULE_COUNT_BAR, STYLE_LIST)
                count = found.get(MOLECULE_COUNT_BAR, [None] * 6)[5]
                if count != DEFAULT_MOLECULE_COUNT:
                    failures.append(f"the dialog's molecule count stands at {count}, not {DEFAULT_MOLECULE_COUNT}")
                styles = found.get(("items", STYLE_LIST), "")
                if "Custom" not in styles.split("|"):
                    failures.append(f"the dialog's style list holds {styles!r}, no \"Custom\"")
                dialog_preview = wait_for(lambda: gl_child(DIALOG_PREVIEW, (2, 4)), 30)
                if not dialog_preview:
                    failures.append("the dialog shows no preview")
                elif fault := moves(dialog_preview):
                    failures.append(f"the dialog's preview {fault}")

            if wait_for(lambda: x11_screen.grab(window).max() < 10 or None, 10) is None:
                failures.append("the preview in the host's window still shows the scene beside the dialog")
            else:
                time.sleep(1)
                if x11_screen.grab(window).max() >= 10:
                    failures.append("the preview in the host's window drew again after it turned black")

            failures += close_host(process, folder, "Space run")
        finally:
            stop(process)
            wait_for(lambda: not any(w[1] == "Velmora ScreenSaver options" for w in x11_screen.windows()) or None, 30)
    return failures


def main():
    wine = Wine(sys.argv[1], sys.argv[2])
    saver, host, probe_exe = sys.argv[3], sys.argv[4], sys.argv[5]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        process, size = start_host(wine, saver, host, folder)
        try:
            if not size:
                raise SystemExit("FAIL: the host program gave no preview window")
            window = wait_for(lambda: gl_child(size), STARTUP_S)
            if not window:
                raise SystemExit(f"FAIL: no {size[0]}x{size[1]} window shows the preview")
            if fault := moves(window):
                failures.append(f"the preview {fault}")

            open(f"{folder}/resize", "w").close()
            if not wait_for(lambda: gl_child((400, 300)), 10):
                failures.append("the preview did not follow the host window to 400x300")

            failures += close_host(process, folder, "first run")
        finally:
            stop(process)
    failures += host_process_killed(wine, saver, host)
    failures += space_opens_options(wine, saver, host, probe_exe)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
