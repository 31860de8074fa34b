#!/usr/bin/env bash
# A host's run and the saver leave no process behind: without a session bus
# they must not have one started. The toolkit asks for the bus (its
# accessibility bridge), and libdbus would start a dbus-daemon through the X
# display (dbus-launch --autolaunch, noted in ~/.dbus) that outlives the run. An X server of the
# test's own, on which nothing has started a bus yet: once one has, later
# programs find it through the display and start none.
#
# Usage: session_bus_test.sh VELMORA
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test_shell.sh
source "$here/test_shell.sh"
program=$(readlink -f "$1")
require_tools "the test needs an X server of its own and what would start a bus" Xvfb xwininfo dbus-launch

work=$(mktemp -d)
xvfb_pid=
run_pid=
cleanup() {
  [[ -n $run_pid ]] && kill -KILL "$run_pid" 2>/dev/null
  # What the run left, found by the home folder it was given.
  for dir in /proc/[0-9]*; do
    { tr '\0' '\n' <"$dir/environ"; } 2>/dev/null | grep -qxF "HOME=$work/home" && kill -KILL "${dir#/proc/}" 2>/dev/null
  done
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
display=":$(head -n 1 "$work/display")"
mkdir "$work/home" "$work/config"

# A host's run, and the saver that a user or the idle watcher starts.
for mode in --root /s; do
  env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u XSCREENSAVER_WINDOW DISPLAY="$display" \
    HOME="$work/home" VELMORA_CONFIG_DIR="$work/config" "$program" "$mode" 2>"$work/program.log" &
  run_pid=$!
  drawn=
  for _ in $(seq 300); do
    if xwininfo -display "$display" -root -children 2>/dev/null | grep -q '("velmora" "velmora")'; then
      drawn=yes
      break
    fi
    sleep 0.1
  done
  [[ -n $drawn ]] || { cat "$work/program.log" >&2; fail "$mode: the run showed no window"; }
  # The toolkit asks for the bus from a thread of its own, a little after the start.
  sleep 3
  kill -TERM "$run_pid"
  wait "$run_pid"
  echo "$mode ended with status $?"
  run_pid=

  [[ -e $work/home/.dbus ]] && fail "$mode: a session bus was started for the run (~/.dbus: $(ls -R "$work/home/.dbus" | tr '\n' ' '))"
  for dir in /proc/[0-9]*; do
    if { tr '\0' '\n' <"$dir/environ"; } 2>/dev/null | grep -qxF "HOME=$work/home"; then
      fail "$mode: process ${dir#/proc/} of the run still runs: $(tr '\0' ' ' <"$dir/cmdline")"
    fi
  done
done
echo "PASS: no session bus started, no process left"
