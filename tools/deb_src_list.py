#!/usr/bin/env python3
"""Writes a deb822 list of the source archives (deb-src) for the Debian suites
that this machine's apt lists name, for an apt configuration of our own.

Reads /etc/apt/sources.list and /etc/apt/sources.list.d/*.list|*.sources and
keeps the entries whose suites belong to this Debian release, so that a third
party's archive without sources does not break the update."""

import glob
import re
import sys

ETC = "/etc/apt"


def release_codename():
    with open("/etc/os-release", encoding="utf-8") as f:
        for line in f:
            if line.startswith("VERSION_CODENAME="):
                return line.split("=", 1)[1].strip().strip('"')
    sys.exit("no VERSION_CODENAME in /etc/os-release")


def one_line_entries(path):
    """deb [options] uri suite component... of a one-line style list."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line.startswith("deb "):
                continue
            options = {}
            m = re.match(r"deb\s+\[([^\]]*)\]\s+(.*)", line)
            rest = line[4:]
            if m:
                for item in m.group(1).split():
                    key, _, value = item.partition("=")
                    options[key] = value
                rest = m.group(2)
            uri, suite, *components = rest.split()
            entry = {"URIs": uri, "Suites": suite, "Components": " ".join(components)}
            if "signed-by" in options:
                entry["Signed-By"] = options["signed-by"]
            yield entry


def deb822_entries(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for stanza in re.split(r"\n\s*\n", text):
        entry = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            key, _, value = line.partition(":")
            entry[key.strip()] = value.strip()
        if "deb" in entry.get("Types", "").split() and entry.get("Enabled", "yes") != "no":
            yield {k: entry[k] for k in ("URIs", "Suites", "Components", "Signed-By") if k in entry}


def main():
    codename = release_codename()
    entries = []
    lists = [f"{ETC}/sources.list"] + sorted(glob.glob(f"{ETC}/sources.list.d/*.list"))
    for path in lists:
        try:
            entries += one_line_entries(path)
        except FileNotFoundError:
            pass
    for path in sorted(glob.glob(f"{ETC}/sources.list.d/*.sources")):
        entries += deb822_entries(path)

    stanzas = []
    for e in entries:
        suites = [s for s in e.get("Suites", "").split() if s.split("-")[0] == codename]
        if not suites or "URIs" not in e:
            continue
        lines = ["Types: deb-src", f"URIs: {e['URIs']}", f"Suites: {' '.join(suites)}",
                 f"Components: {e.get('Components', 'main')}"]
        if "Signed-By" in e:
            lines.append(f"Signed-By: {e['Signed-By']}")
        stanzas.append("\n".join(lines))
    if not stanzas:
        sys.exit(f"no apt source for Debian {codename} found under {ETC}")
    sys.stdout.write("\n\n".join(stanzas) + "\n")


if __name__ == "__main__":
    main()
