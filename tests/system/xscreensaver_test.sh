#!/usr/bin/env bash
# Runs the installed program as a display mode of a real XScreenSaver daemon,
# on a virtual X server of its own: when the daemon blanks, it starts the
# program with --root and the screen changes from frame to frame; when it
# unblanks, the program ends.
# Usage: xscreensaver_test.sh BUILD_DIR [CMAKE]
# Exit 77 (skipped) only where XScreenSaver or the X tools are missing.
set -euo pipefail

build=$1
cmake=${2:-cmake}

source "$(dirname "$0")/xscreensaver_session.sh"

# Our program alone, at once, without fades, splash or lock.
cat >"$home/.xscreensaver" <<EOF
mode:		one
selected:	0
programs:	$program --root
splash:		False
fade:		False
unfade:		False
lock:		False
cycle:		0:00:00
timeout:	0:30:00
dpmsEnabled:	False
EOF
chmod 644 "$home/.xscreensaver"
start_daemon

echo "== blank"
as_user xscreensaver-command -activate >/dev/null
pid=$(started_program)
owner=$(stat -c %U "/proc/$pid")
[[ $owner == "$user" ]] || fail "the program runs as $owner, not $user"
cmdline=$(tr '\0' ' ' <"/proc/$pid/cmdline")
echo "started: $cmdline"
[[ $cmdline == "$program --root " ]] || fail "started as '$cmdline'"
window=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
[[ -n $window ]] || fail "XSCREENSAVER_WINDOW is not set for the program"
echo "host window $window"

# The whole screen, once a second, until it has changed twice in a row: the
# first change may only be the first frame coming.
changes=0
xwd -display "$display" -root -silent >"$work/last.xwd"
for _ in $(seq 30); do
  sleep 1
  xwd -display "$display" -root -silent >"$work/now.xwd"
  running "$pid" || fail "the program ended while the screen was blank"
  if cmp -s "$work/last.xwd" "$work/now.xwd"; then
    changes=0
  else
    changes=$((changes + 1))
  fi
  mv "$work/now.xwd" "$work/last.xwd"
  [[ $changes -ge 2 ]] && break
done
[[ $changes -ge 2 ]] || fail "the screen did not keep changing while the program ran"
echo "the screen changes"
# It draws in a window of its own inside the host's, at the host's size.
size=$(xwininfo -display "$display" -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
xwininfo -display "$display" -children -id "$window" >"$work/children"
grep -Eq "\(\"velmora\" \"velmora\"\) +${size}\+0\+0" "$work/children" || {
  cat "$work/children" >&2
  fail "no window of the program's inside the host's window $window ($size)"
}
echo "drawn in the host's window $window at $size"

echo "== unblank"
as_user xscreensaver-command -deactivate >/dev/null
for _ in $(seq 100); do running "$pid" || break; sleep 0.1; done
running "$pid" && fail "the program still runs after the daemon unblanked"
for _ in $(seq 50); do grep -q "^$pid " "$work/ended" 2>/dev/null && break; sleep 0.1; done
ended=$(sed -n "s/^$pid //p" "$work/ended" 2>/dev/null)
# Ended by the daemon's SIGTERM itself, as its own display modes end.
[[ $ended == "signal 15" ]] || fail "the program ended with '${ended:-nothing seen}', not signal 15"
echo "the program ended by SIGTERM"

stop_daemon
echo "PASS"
