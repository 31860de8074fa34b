#!/usr/bin/env bash
# velmora --idle on an X server and a session bus of the test's own: the
# saver starts after the idle time, ends on a key and starts again; a
# program's Inhibit keeps it away until that program's connection closes,
# one ended by UnInhibit not at all; a saver that crashes is told and the next
# waits for the next idle time; SIGTERM ends the watcher and the saver it
# shows, a hanging one killed after 5 s; beside XScreenSaver, and where there
# is no session at all, it refuses.
#
# Usage: idle_watch_test.sh VELMORA
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test_shell.sh
source "$here/test_shell.sh"
# shellcheck source=idle/watcher_children.sh
source "$here/idle/watcher_children.sh"
program=$(readlink -f "$1")
require_tools "the test needs an X server, a session bus and X input of its own" \
  Xvfb dbus-daemon xdotool xscreensaver xscreensaver-command
# Debian's Python, where python3-dbus is, whatever python3 comes first on the path.
python=/usr/bin/python3
"$python" -c 'import dbus' 2>/dev/null || { echo "SKIP: python3-dbus is not installed"; exit 77; }

idle=3  # seconds
work=$(mktemp -d)
xvfb_pid=
bus_pid=
watcher=
holder=
saver_daemon=
cleanup() {
  for pid in $watcher $holder $saver_daemon $(program_pids); do kill -KILL "$pid" 2>/dev/null; done
  [[ -n $bus_pid ]] && kill "$bus_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid" 2>/dev/null ||
  fail "no session bus could be started"
bus_pid=$(head -n 1 "$work/bus.pid")
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
mkdir -m 700 "$work/home" "$work/config" "$work/run"
export HOME="$work/home" VELMORA_CONFIG_DIR="$work/config" XDG_RUNTIME_DIR="$work/run"
unset WAYLAND_DISPLAY

# shellcheck disable=SC2034 # read by watcher_children.sh
saver_mode=/s

# Input the saver sees: a key it ends on; the server's idle time starts over.
xdotool key a
"$program" --idle "$idle" >"$work/watcher.log" 2>&1 &
watcher=$!
sleep 1
[[ -z $(saver) ]] || fail "the saver started before the idle time"
wait_saver 10 running || fail "no saver after $idle s without input"
echo "the saver started after the idle time"
# The saver's windows take the keyboard a moment after it starts.
sleep 2
xdotool key a
wait_saver 10 gone || fail "the saver did not end on a key"
echo "it ended on a key"
wait_saver 10 running || fail "no saver after the next idle time"
echo "and started again after the next idle time"
sleep 2
xdotool key a
wait_saver 10 gone || fail "the saver did not end on a key the second time"

# An inhibition ended by UnInhibit holds nothing, though its program stays.
"$python" - "$work/lifted" <<'PY' &
import dbus, sys, time
bus = dbus.SessionBus()
saver = bus.get_object("org.freedesktop.ScreenSaver", "/ScreenSaver")
cookie = saver.Inhibit("idle_watch_test", "a short clip", dbus_interface="org.freedesktop.ScreenSaver")
saver.UnInhibit(cookie, dbus_interface="org.freedesktop.ScreenSaver")
open(sys.argv[1], "w").write(str(cookie))
time.sleep(600)
PY
holder=$!
for _ in $(seq 50); do [[ -s $work/lifted ]] && break; sleep 0.1; done
[[ -s $work/lifted ]] || fail "Inhibit and UnInhibit were not answered"
wait_saver $((idle + 5)) running || fail "no saver after an UnInhibit"
echo "an inhibition ended by UnInhibit held nothing"
sleep 2
xdotool key a
wait_saver 10 gone || fail "the saver did not end on a key after the UnInhibit"
kill "$holder"
wait "$holder" 2>/dev/null

# A player holds an inhibition on its own connection until it ends.
"$python" - "$work/held" <<'PY' &
import dbus, sys, time
bus = dbus.SessionBus()
saver = bus.get_object("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver")
cookie = saver.Inhibit("idle_watch_test", "playing a film", dbus_interface="org.freedesktop.ScreenSaver")
open(sys.argv[1], "w").write(str(cookie))
time.sleep(600)
PY
holder=$!
for _ in $(seq 50); do [[ -s $work/held ]] && break; sleep 0.1; done
[[ -s $work/held ]] || fail "Inhibit was not answered"
echo "inhibited, cookie $(cat "$work/held")"
wait_saver $((idle * 3)) running && fail "the saver started while a program inhibited it"
echo "no saver while inhibited ($((idle * 3)) s)"
kill "$holder"
wait "$holder" 2>/dev/null
holder=
wait_saver $((idle * 2 + 5)) running || fail "no saver once the inhibiting program was gone"
echo "the saver started once the inhibiting program was gone"

# A saver that crashes: told on standard error, and the next one waits for
# input and another idle time.
sleep 1
kill -SEGV "$(saver)"
wait_saver 10 gone || fail "the crashed saver was not reaped"
wait_saver $((idle + 2)) running && fail "a saver started again at once after a crash, without input"
grep -q "velmora: the saver crashed (signal 11); waiting for the next idle time" "$work/watcher.log" ||
  fail "the crash was not told"
xdotool key a
wait_saver 10 running || fail "no saver after the idle time that followed the crash"
echo "after a crash it told so and waited for the next idle time"

sleep 2
saver_pid=$(saver)
kill -TERM "$watcher"
for _ in $(seq 100); do kill -0 "$watcher" 2>/dev/null || break; sleep 0.1; done
kill -0 "$watcher" 2>/dev/null && fail "the watcher did not end on SIGTERM"
wait "$watcher"
status=$?
watcher=
[[ $status -eq 143 ]] || fail "the watcher ended with status $status, not by SIGTERM (143)"
kill -0 "$saver_pid" 2>/dev/null && fail "the saver outlived the watcher"
[[ -z $(program_pids) ]] || fail "processes left: $(program_pids)"
echo "SIGTERM ended the watcher and its saver"

# A saver that does not end when asked (stopped, so SIGTERM waits) is killed
# 5 s later, and the watcher ends.
"$program" --idle "$idle" >"$work/watcher.log" 2>&1 &
watcher=$!
wait_saver 10 running || fail "no saver for the hang test"
saver_pid=$(saver)
kill -STOP "$saver_pid"
# Only once every thread has stopped does SIGTERM wait: a thread still on its
# way to the stop would take it, and the saver would die of it at once.
all_stopped() {
  local task
  for task in /proc/"$saver_pid"/task/*/stat; do
    [[ $(awk '{ print $3 }' "$task" 2>/dev/null) == T ]] || return 1
  done
}
for _ in $(seq 100); do all_stopped && break; sleep 0.1; done
all_stopped || fail "the saver did not stop"
kill -TERM "$watcher"
asked=$SECONDS
for _ in $(seq 150); do kill -0 "$watcher" 2>/dev/null || break; sleep 0.1; done
kill -0 "$watcher" 2>/dev/null && fail "the watcher is stuck on a saver that does not end"
took=$((SECONDS - asked))
wait "$watcher"
watcher=
kill -0 "$saver_pid" 2>/dev/null && fail "the saver that did not end is still there"
((took >= 4)) || fail "the hanging saver was killed after $took s, before its 5 s"
echo "a saver that did not end was killed after $took s"

# Beside XScreenSaver, which starts Velmora itself.
xscreensaver -no-splash >"$work/xscreensaver.log" 2>&1 &
saver_daemon=$!
for _ in $(seq 100); do xscreensaver-command -time >/dev/null 2>&1 && break; sleep 0.1; done
xscreensaver-command -time >/dev/null 2>&1 || fail "XScreenSaver did not start"
"$program" --idle "$idle" >"$work/refused.log" 2>&1 &
watcher=$!
for _ in $(seq 100); do kill -0 "$watcher" 2>/dev/null || break; sleep 0.1; done
kill -0 "$watcher" 2>/dev/null && fail "the watcher runs beside XScreenSaver"
wait "$watcher"
status=$?
watcher=
[[ $status -eq 2 ]] || fail "beside XScreenSaver the watcher ended with status $status, not 2"
grep -q "XScreenSaver runs in this session and starts the screen saver itself" "$work/refused.log" ||
  fail "no refusal beside XScreenSaver: $(cat "$work/refused.log")"
echo "refused beside XScreenSaver"
kill "$saver_daemon"
saver_daemon=

# Without any session.
output=$(env -u DISPLAY "$program" --idle "$idle" 2>&1)
status=$?
[[ $status -eq 2 && $(wc -l <<<"$output") -eq 1 && $output == *"neither WAYLAND_DISPLAY nor DISPLAY is set"* ]] ||
  fail "without a session: status $status, $output"
echo "refused without a session"
echo "PASS"
