#!/usr/bin/env bash
# Runs a Windows program under Wine: wine_run.sh PREFIX PROGRAM [ARGS...].
# "fresh" as PROGRAM makes the prefix anew instead, so that no Wine settings
# of an earlier run or of the user's own are read.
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
  exit 0
fi
exec "$wine" "$@"
