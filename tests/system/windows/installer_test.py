#!/usr/bin/env python3
"""velmora-setup.exe under Wine, silently: it installs velmora.scr into the
system folder and registers its uninstaller; the uninstaller removes both and
leaves the user's styles file. SCRNSAVE.EXE is set only with /CURRENT and goes
again with the saver. A velmora.scr in use (its settings dialog open) cannot be
deleted: silent removal leaves it to the next start of Windows, which removes it.

Usage: installer_test.py WINE_RUN PREFIX SETUP"""

import os
import subprocess
import sys

import x11_screen
from wine_session import Wine, report, stop, wait_for

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmoraScreenSaver"
DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
UNINSTALLER = r"C:\Program Files\Velmora ScreenSaver\uninstall.exe"
SESSION_MANAGER_KEY = r"HKLM\System\CurrentControlSet\Control\Session Manager"


def main():
    wine = Wine(sys.argv[1], sys.argv[2])
    setup = sys.argv[3]
    saver = wine.drive_c("windows", "system32", "velmora.scr")
    failures = []

    def reg_query(key, value=None):
        """The value's data, "" for an existing key without value asked, None when absent."""
        args = ["reg", "query", key] + (["/v", value] if value else [])
        out = subprocess.run([wine.run_script, wine.prefix, *args], capture_output=True, text=True, timeout=120)
        if out.returncode != 0:
            return None
        if not value:
            return ""
        for line in out.stdout.splitlines():
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[0] == value:
                return parts[2].strip()
        return None

    def check(condition, failure):
        if not condition:
            failures.append(failure)

    # A styles file of the user's, which no uninstall may take.
    appdata = os.path.dirname(wine.user_files("AppData", "Roaming")[0] + "/")
    styles = os.path.join(appdata, "Velmora", "QuvaneStyles.dat")
    os.makedirs(os.path.dirname(styles), exist_ok=True)
    with open(styles, "wb") as f:
        f.write(bytes(656))

    for current in (False, True):
        run = "install with /CURRENT" if current else "install"
        status = wine.run(setup, "/S", *(["/CURRENT"] if current else [])).returncode
        check(status == 0, f"{run}: setup ended with status {status}")
        check(os.path.isfile(saver), f"{run}: no velmora.scr in the system folder")
        check(reg_query(UNINSTALL_KEY, "DisplayName") == "Velmora ScreenSaver", f"{run}: no uninstall entry")
        check(os.path.isfile(wine.drive_c("Program Files", "Velmora ScreenSaver", "uninstall.exe")),
              f"{run}: no uninstaller")
        chosen = reg_query(DESKTOP_KEY, "SCRNSAVE.EXE")
        if current:
            check(chosen is not None and chosen.lower() == r"c:\windows\system32\velmora.scr",
                  f"{run}: SCRNSAVE.EXE is {chosen!r}")
        else:
            check(chosen is None, f"{run}: SCRNSAVE.EXE was set to {chosen!r} without being asked")

        # The uninstaller runs a copy of itself from the temporary folder and returns at once.
        status = wine.run(UNINSTALLER, "/S").returncode
        check(status == 0, f"{run}: the uninstaller ended with status {status}")
        gone = wait_for(lambda: True if not os.path.exists(saver) and reg_query(UNINSTALL_KEY) is None else None, 60)
        check(gone, f"{run}: the saver or the uninstall entry is still there after uninstalling")
        check(wait_for(lambda: True if not os.path.exists(wine.drive_c("Program Files", "Velmora ScreenSaver"))
                       else None, 30), f"{run}: the uninstaller's folder is still there")
        check(reg_query(DESKTOP_KEY, "SCRNSAVE.EXE") is None, f"{run}: SCRNSAVE.EXE is still set after uninstalling")
        check(os.path.isfile(styles), f"{run}: uninstalling removed the user's styles file")

    # In use: the settings dialog of the installed saver is open while it is removed.
    run = "uninstall while in use"
    check(wine.run(setup, "/S").returncode == 0, f"{run}: setup failed")
    dialog = wine.start(r"C:\windows\system32\velmora.scr", "/c")
    try:
        shown = wait_for(lambda: any(w[1] == "Velmora ScreenSaver options" for w in x11_screen.windows()) or None, 90)
        check(shown, f"{run}: the installed saver's dialog did not open")
        status = wine.run(UNINSTALLER, "/S").returncode
        check(status == 0, f"{run}: the uninstaller ended with status {status}")
        check(wait_for(lambda: True if reg_query(UNINSTALL_KEY) is None else None, 60),
              f"{run}: the uninstall entry is still there")
        pending = reg_query(SESSION_MANAGER_KEY, "PendingFileRenameOperations") or ""
        print("in use, velmora.scr", "stays until the next start" if os.path.exists(saver) else "went at once")
        if os.path.exists(saver):
            check("velmora.scr" in pending.lower(),
                  f"{run}: velmora.scr stays with no removal at the next start (pending: {pending!r})")
    finally:
        stop(dialog)
    # The next start of Windows.
    subprocess.run([wine.run_script, wine.prefix, "wineboot", "--restart"], capture_output=True, timeout=300)
    check(wait_for(lambda: True if not os.path.exists(saver) else None, 30),
          f"{run}: velmora.scr is still in the system folder after a restart")

    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
