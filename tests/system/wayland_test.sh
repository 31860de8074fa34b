#!/usr/bin/env bash
# Velmora under a real Wayland compositor: a headless sway with two outputs,
# real keys typed by wtype and real pointer motion from a virtual pointer.
#   wayland_test.sh VELMORA VIRTUAL_POINTER
# sway refuses to run as root: as root, the compositor and every client run
# as nobody, with a runtime folder of their own. Skips (77) where sway, grim
# or wtype is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_shell.sh"

require_tools "no compositor to run under" sway swaymsg grim wtype setpriv

make_user_session_folders velmora-wayland "$1" "$2"
program="$work/bin/$(basename "$1")"
pointer="$work/bin/$(basename "$2")"
sway_pid=
display=
swaysock=
failures=0

user_environment() {
  echo HOME="$home" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin WAYLAND_DISPLAY="$display" \
    SWAYSOCK="$swaysock" QT_QPA_PLATFORM=wayland
}
# Runs a short command as the compositor's user; one that hangs is ended
# after 30 s, so that the test reports instead of timing out.
as_user() {
  # shellcheck disable=SC2046 # the settings hold no spaces
  "${as_user_command[@]}" env -i $(user_environment) timeout 30 "$@"
}
cleanup() {
  local pid
  for pid in $(jobs -p); do kill -TERM "$pid" 2>/dev/null || true; done
  sleep 0.3
  for pid in $(jobs -p); do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

echo "== sway, headless, two outputs of 640x480"
cat >"$work/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 640x480 position 0 0
output HEADLESS-2 resolution 640x480 position 640 0
CONFIG
chmod 644 "$work/sway.config"
"${as_user_command[@]}" env -i HOME="$home" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 100); do
  display=$(cd "$runtime" 2>/dev/null && ls wayland-[0-9] 2>/dev/null | head -n 1 || true)
  swaysock=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1 || true)
  [[ -n $display && -n $swaysock ]] && break
  sleep 0.1
done
if [[ -z $display || -z $swaysock ]]; then
  tail -n 20 "$work/sway.log" >&2
  echo "FAIL: sway did not start" >&2
  exit 1
fi
as_user swaymsg create_output >/dev/null
for _ in $(seq 50); do
  [[ $(as_user swaymsg -t get_outputs | grep -c '"name": "HEADLESS-') -ge 2 ]] && break
  sleep 0.1
done

# Prints the mean and the spread of an output's grey levels, and the share of
# pixels that differ from the previous picture of the same output (1 at first).
look() {
  local output=$1 shot="$work/$1-$2.png"
  as_user grim -o "$output" - >"$shot"
  /usr/bin/python3 "$here/wayland/picture_stats.py" "$shot" "$work/$output-last.png"
  cp "$shot" "$work/$output-last.png"
}
# The scene, not black and not the compositor's grey, and moving: each output
# shows a picture with spread that differs from the one a second before. A
# busy machine may take some seconds to the first frame: ten looks at most.
expect_scene_on() {
  local output what=$1 seen
  for output in HEADLESS-1 HEADLESS-2; do
    rm -f "$work/$output-last.png"
    look "$output" a >/dev/null
    for _ in $(seq 10); do
      sleep 1
      seen=$(look "$output" b)
      /usr/bin/python3 -c 'import sys; m, s, c = map(float, sys.argv[1:4]); sys.exit(0 if s > 12 and c > 0.01 else 1)' \
        $seen && break
      seen="$seen (no moving scene)"
    done
    echo "$what on $output: mean, spread, changed: $seen"
    [[ $seen != *"no moving scene"* ]] || { fail "$what: $output does not show a moving scene"; cat "$work/program.log" >&2; }
  done
}

# Starts the program as the compositor's user, with the settings in
# program_env besides; sets pid to the program's own (setpriv and env replace
# themselves with it, where a function would fork).
program_env=
start() {
  # shellcheck disable=SC2046,SC2086
  "${as_user_command[@]}" env -i $(user_environment) $program_env "$program" "$@" >"$work/program.log" 2>&1 &
  pid=$!
  sleep 3
}
# Waits up to $1 seconds for the program to end; sets status to its exit
# status, or to "running".
wait_for_end() {
  local i
  status=running
  for i in $(seq $(($1 * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" || status=$?
      return
    fi
    sleep 0.1
  done
}
expect_running() {
  wait_for_end 1
  [[ $status == running ]] || { fail "$1: the program ended with $status"; cat "$work/program.log" >&2; }
}
# $2: the status expected, 0 unless given (143: killed by SIGTERM).
expect_ended() {
  local expected=${2:-0}
  wait_for_end 5
  [[ $status == "$expected" ]] || { fail "$1: expected an end with $expected, got $status"; cat "$work/program.log" >&2; }
  [[ $status == running ]] && kill -KILL "$pid" 2>/dev/null
  return 0
}
# wtype's keyboard and the virtual pointer are new devices of the seat: a
# client learns of them and binds them only then, and input sent before that
# is lost to it. Hence the waits before typing (1.5 s, for a busy machine)
# and several steps of motion, as a real mouse gives.
shift_alone() { as_user wtype -s 1500 -M shift -s 100 -m shift; }
type_key() { as_user wtype -s 1500 a; }
# Whether a window of the saver's title has the keyboard in sway's tree.
saver_has_keyboard() {
  as_user swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def nodes(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from nodes(child)
sys.exit(0 if any(n.get("focused") and n.get("name") == "Velmora ScreenSaver" for n in nodes(json.load(sys.stdin))) else 1)'
}
move_pointer() { as_user "$pointer" 3 2 6; }

echo "== --layer: an overlay on every output, Shift leaves it, a key ends it"
start --layer
expect_scene_on "--layer"
shift_alone
expect_running "--layer after Shift"
type_key
expect_ended "--layer after a key"

echo "== --layer: a pointer move ends it"
start --layer
move_pointer
expect_ended "--layer after a pointer move"

echo "== --layer background: keys and the pointer leave it, SIGTERM ends it"
start --layer background
expect_scene_on "--layer background"
type_key
move_pointer
expect_running "--layer background after input"
kill -TERM "$pid"
expect_ended "--layer background after SIGTERM" 143

echo "== --layer at an output's scale: one output of scale 2 from the start, the other made so meanwhile"
# The protocol log shows each surface's buffer scale and the buffers it
# showed: a 640x480 output of scale 2 is 320x240 surface pixels, shown
# through buffers of its own 640x480 pixels.
as_user swaymsg output HEADLESS-1 scale 2 >/dev/null
program_env=WAYLAND_DEBUG=client
start --layer background
program_env=
as_user swaymsg output HEADLESS-2 scale 2 >/dev/null
sleep 2
expect_running "--layer background at scale 2"
shown=$(/usr/bin/python3 "$here/wayland/shown_buffers.py" "$work/program.log" | tr '\n' ',')
echo "each surface's buffer scale and last buffer: $shown"
[[ $shown == "2 640x480,2 640x480," ]] || fail "--layer at scale 2: surfaces showed $shown, not 2 640x480 twice"
kill -TERM "$pid"
expect_ended "--layer background at scale 2 after SIGTERM" 143
as_user swaymsg output HEADLESS-1 scale 1 >/dev/null
as_user swaymsg output HEADLESS-2 scale 1 >/dev/null

echo "== velmora /s through Qt's Wayland plugin: a window on every output"
start /s
expect_scene_on "/s"
shift_alone
expect_running "/s after Shift"
type_key
expect_ended "/s after a key"

echo "== velmora /s: a pointer move ends it"
start /s
move_pointer
expect_ended "/s after a pointer move"

echo "== velmora: the options dialog's preview draws and moves"
start
preview=
for _ in $(seq 10); do
  rm -f "$work/HEADLESS-1-last.png"
  look HEADLESS-1 a >/dev/null
  sleep 1
  preview=$(look HEADLESS-1 b)
  /usr/bin/python3 -c 'import sys; m, s, c = map(float, sys.argv[1:4]); sys.exit(0 if c > 0.02 else 1)' $preview && break
  preview="$preview (still)"
done
echo "dialog on HEADLESS-1: mean, spread, changed: $preview"
[[ $preview != *still* ]] || fail "the options dialog's preview does not move"
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true

echo "== swayidle starts /s after 2 s without input; a key ends it and runs resume"
# shellcheck disable=SC2046
"${as_user_command[@]}" env -i $(user_environment) \
  swayidle -w timeout 2 "$program /s" resume "touch $home/resumed" >"$work/swayidle.log" 2>&1 &
idle_pid=$!
started=
for _ in $(seq 100); do
  started=$(program_pids)
  [[ -n $started ]] && break
  sleep 0.1
done
if [[ -z $started ]]; then
  fail "swayidle did not start the saver"
else
  # A key typed before the saver's window has the keyboard goes elsewhere; a
  # busy machine may take seconds to show it.
  for _ in $(seq 100); do
    saver_has_keyboard && break
    sleep 0.2
  done
  saver_has_keyboard || fail "the saver that swayidle started never had the keyboard"
  echo "swayidle started the saver; a key"
  sleep 1
  type_key
  # Its own end counts: 2 s after the key swayidle may rightly start the next one.
  saver_ended() { local pid; for pid in $started; do kill -0 "$pid" 2>/dev/null && return 1; done; return 0; }
  for _ in $(seq 50); do
    saver_ended && [[ -e $home/resumed ]] && break
    sleep 0.1
  done
  saver_ended || fail "the saver that swayidle started did not end on a key"
  [[ -e $home/resumed ]] || fail "swayidle did not run its resume command"
fi
# swayidle -w waits for the saver it started, and starts another 2 s after
# the last one ended: stopped first, it may still be waiting for one, which
# then goes too.
kill -TERM "$idle_pid" 2>/dev/null || true
for _ in $(seq 50); do
  kill -0 "$idle_pid" 2>/dev/null || break
  for started in $(program_pids); do kill -KILL "$started" 2>/dev/null || true; done
  sleep 0.1
done
kill -KILL "$idle_pid" 2>/dev/null || true
wait "$idle_pid" 2>/dev/null || true

if [[ $failures -gt 0 ]]; then
  echo "--- sway.log"
  tail -n 20 "$work/sway.log"
  exit 1
fi
echo "all passed"
