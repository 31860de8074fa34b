#!/usr/bin/env bash
# Runs a Windows program under Wine: wine_run.sh PREFIX PROGRAM [ARGS...].
# "fresh" as PROGRAM makes the prefix anew instead, so that no Wine settings
# of an earlier run or of the user's own are read, and leaves one wineserver
# running for it until "end" stops it: a client that meets a wineserver which
# is still starting or already ending fails (a registry write among them).
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko installer prompts, no menu entries on the build machine.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=${VELMORA_WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
wineserver=$(command -v wineserver || echo "${wine%/*}/wineserver64")

if [[ $1 == fresh ]]; then
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init
  "$wineserver" -w
  # Detached from the test's output, which its runner waits to see closed; so
  # are the prefix's services, started here rather than by the first test,
  # whose output they would otherwise hold open as long as the server lives.
  "$wineserver" -p </dev/null >/dev/null 2>&1
  "$wine" wineboot </dev/null >/dev/null 2>&1
  exit 0
fi
if [[ $1 == end ]]; then
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  exit 0
fi
exec "$wine" "$@"
