#!/usr/bin/env python3
"""velmora.scr /c under Wine at 96, 120, 144 and 192 DPI: the options dialog
grows with the DPI, and at each one the preview, the page control, the sheets'
controls and the OK and Apply buttons lie side by side without overlapping,
every sheet's controls inside the page control. The prefix's DPI goes back to
96 afterwards.

Usage: dialog_layout_test.py WINE_RUN PREFIX SAVER DIALOG_PROBE"""

import sys
import time

import x11_screen
from wine_session import Wine, probe_dialog, report, stop, wait_for

STARTUP_S = 90
DPIS = [96, 120, 144, 192]
DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
# Ids of options_resource.h: the frame's controls and each sheet's.
PAGE_CONTROL, PREVIEW, OK, APPLY = 2100, 2101, 2102, 2103
SHEETS = {
    "General": [2001, 2002, 2003, 2004, 2006, 2005, 2007, 2008, 2009, 2010, 2107],
    "Dynamics": [2000, 2011, 2012, 2013, 2014, 2015],
    "Lighting": [2016, 2017, 2018, 2019, 2020],
    "Camera": [2021, 2022, 2023],
    "Styles": [2104, 2105, 2106, 2026],
}


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def inside(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def main():
    wine = Wine(sys.argv[1], sys.argv[2])
    saver, probe_exe = sys.argv[3], sys.argv[4]
    failures = []

    def set_dpi(dpi):
        wine.reg("add", DESKTOP_KEY, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")

    def probe(*ids):
        """Screen rectangles of the dialog's controls: id -> [left, top, right, bottom]."""
        return {k: v[:4] for k, v in probe_dialog(wine, probe_exe, *ids).items() if isinstance(k, int)}

    def dialog_shown():
        return any(w[1] == "Velmora ScreenSaver options" for w in x11_screen.windows()) or None

    widths = {}
    try:
        for dpi in DPIS:
            set_dpi(dpi)
            process = wine.start(saver, "/c")
            try:
                if not wait_for(dialog_shown, STARTUP_S):
                    failures.append(f"{dpi} DPI: no options dialog")
                    continue
                ids = [PAGE_CONTROL, PREVIEW, OK, APPLY] + [i for sheet in SHEETS.values() for i in sheet]
                found = probe(*ids)
                missing = [i for i in ids if i not in found]
                if missing:
                    failures.append(f"{dpi} DPI: controls {missing} not found")
                    continue
                tabs, preview = found[PAGE_CONTROL], found[PREVIEW]
                widths[dpi] = tabs[2] - tabs[0]
                frame = {"page control": tabs, "OK": found[OK], "Apply": found[APPLY]}
                for name, rect in frame.items():
                    if overlap(rect, preview):
                        failures.append(f"{dpi} DPI: the preview {preview} covers the {name} {rect}")
                if overlap(found[OK], tabs) or overlap(found[APPLY], tabs) or overlap(found[OK], found[APPLY]):
                    failures.append(f"{dpi} DPI: OK {found[OK]}, Apply {found[APPLY]} and the page control {tabs} meet")
                for sheet, controls in SHEETS.items():
                    for i, control in enumerate(controls):
                        rect = found[control]
                        if not inside(rect, tabs):
                            failures.append(f"{dpi} DPI: {sheet} control {control} {rect} leaves the page control {tabs}")
                        if overlap(rect, preview):
                            failures.append(f"{dpi} DPI: the preview {preview} covers {sheet} control {control} {rect}")
                        for other in controls[i + 1:]:
                            if overlap(rect, found[other]):
                                failures.append(f"{dpi} DPI: {sheet} controls {control} {rect} and {other} "
                                                f"{found[other]} overlap")
            finally:
                stop(process)
                wait_for(lambda: not dialog_shown() or None, 30)
                time.sleep(1)
    finally:
        set_dpi(96)

    # The setting took: the dialog grows with the DPI, as dialog units do.
    for dpi, width in widths.items():
        if 96 in widths and abs(width / widths[96] - dpi / 96) > 0.15:
            failures.append(f"at {dpi} DPI the page control is {width} px wide, at 96 DPI {widths[96]} px")
    print("page control widths:", widths)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
