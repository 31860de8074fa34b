#!/usr/bin/env bash
# velmora --idle --lock-after with stand-ins for GNOME's services on a
# session bus of the test's own and for logind on a bus that stands for the
# system bus: the idle monitor's watch is asked for the idle time and its
# firing shows the saver; after --lock-after the session is locked and the
# saver ended; GNOME's session inhibitor (IsInhibited, flag 8) holds the
# saver back until it is lifted; org.freedesktop.ScreenSaver, owned by the
# desktop, is left to it. The saver draws on an X server of the test's own.
#
# Usage: idle_watch_gnome_test.sh VELMORA
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test_shell.sh
source "$here/test_shell.sh"
# shellcheck source=idle/watcher_children.sh
source "$here/idle/watcher_children.sh"
program=$(readlink -f "$1")
require_tools "the test needs an X server and buses of its own" Xvfb dbus-daemon dbus-send
python=/usr/bin/python3
"$python" -c 'import dbus, gi' 2>/dev/null || { echo "SKIP: python3-dbus or python3-gi is not installed"; exit 77; }

idle=2         # seconds
lock_after=3   # seconds
work=$(mktemp -d)
pids=()
watcher=
cleanup() {
  for pid in $watcher "${pids[@]}" $(program_pids); do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
# As the shared one, and with the calls the stand-ins got.
fail() {
  echo "FAIL: $*" >&2
  [[ -s $work/watcher.log ]] && { echo "--- the watcher's output:" >&2; cat "$work/watcher.log" >&2; }
  [[ -s $work/calls ]] && { echo "--- the calls the stand-ins got:" >&2; cat "$work/calls" >&2; }
  exit 1
}

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
# Starts a bus; prints its address.
start_bus() {
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/$1.address" 4>"$work/$1.pid" 2>/dev/null ||
    fail "no bus could be started"
  pids+=("$(head -n 1 "$work/$1.pid")")
}
start_bus session
start_bus system
export DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session.address")
DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$work/system.address")
"$python" "$here/idle/desktop_stand_in.py" session "$work/calls" &
pids+=($!)
DBUS_SESSION_BUS_ADDRESS=$DBUS_SYSTEM_BUS_ADDRESS "$python" "$here/idle/desktop_stand_in.py" system "$work/calls" &
pids+=($!)
for _ in $(seq 100); do [[ $(grep -c ready "$work/calls" 2>/dev/null) -eq 2 ]] && break; sleep 0.1; done
[[ $(grep -c ready "$work/calls" 2>/dev/null) -eq 2 ]] || fail "the stand-ins did not start"
mkdir -m 700 "$work/home" "$work/config" "$work/run"
export HOME="$work/home" VELMORA_CONFIG_DIR="$work/config" XDG_RUNTIME_DIR="$work/run"
unset WAYLAND_DISPLAY

stand_in() {
  dbus-send --session --print-reply --dest="$1" "$2" "org.velmora.StandIn.$3" "${@:4}" >/dev/null ||
    fail "the stand-in did not take $3"
}
become_idle() { stand_in org.gnome.Mutter.IdleMonitor /org/gnome/Mutter/IdleMonitor/Core BecomeIdle; }
become_active() { stand_in org.gnome.Mutter.IdleMonitor /org/gnome/Mutter/IdleMonitor/Core BecomeActive; }
inhibit() { stand_in org.gnome.SessionManager /org/gnome/SessionManager SetInhibited "boolean:$1"; }
# shellcheck disable=SC2034 # read by watcher_children.sh
saver_mode=/s

"$program" --idle "$idle" --lock-after "$lock_after" >"$work/watcher.log" 2>&1 &
watcher=$!
for _ in $(seq 50); do grep -q AddIdleWatch "$work/calls" && break; sleep 0.1; done
grep -qx "AddIdleWatch $((idle * 1000))" "$work/calls" || fail "no idle watch of $idle s was asked for"
owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetNameOwner "string:$1" | awk -F'"' '/string/ { print $2 }'
}
[[ $(owner org.freedesktop.ScreenSaver) == "$(owner org.gnome.Mutter.IdleMonitor)" ]] ||
  fail "the watcher took org.freedesktop.ScreenSaver from the desktop"
echo "org.freedesktop.ScreenSaver is left to the desktop"
# The X server has long been idle too: only GNOME's monitor is heard.
sleep $((idle + 1))
[[ -z $(saver) ]] || fail "the saver started before the idle monitor fired"
become_idle
wait_saver 5 running || fail "no saver when the idle watch fired"
echo "the idle monitor's watch showed the saver"

wait_saver $((lock_after + 5)) gone || fail "the saver did not end after --lock-after $lock_after"
grep -qx Lock "$work/calls" || fail "the session was not locked"
echo "after $lock_after s the session was locked and the saver ended"

become_active
inhibit true
become_idle
wait_saver $((idle * 3)) running && fail "the saver started while GNOME's session inhibited idling"
grep -qx "IsInhibited 8" "$work/calls" || fail "the session manager was not asked"
echo "no saver while GNOME's session inhibits idling ($((idle * 3)) s)"
inhibit false
wait_saver $((idle + 3)) running || fail "no saver once the inhibition was lifted"
echo "the saver came once the inhibition was lifted"

kill -TERM "$watcher"
for _ in $(seq 100); do kill -0 "$watcher" 2>/dev/null || break; sleep 0.1; done
kill -0 "$watcher" 2>/dev/null && fail "the watcher did not end on SIGTERM"
watcher=
echo PASS
