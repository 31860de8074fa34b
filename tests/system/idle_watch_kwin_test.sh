#!/usr/bin/env bash
# velmora --idle under KWin, windowed on an Xvfb of the test's own with two
# outputs (KWin offers ext_idle_notifier_v1, org_kde_kwin_idle, idle inhibit
# and the layer shell): the saver (--layer) covers both outputs after the idle
# time, ends on a key and comes again after the next; a client that holds an
# idle inhibitor on a visible window keeps it away until the client ends;
# SIGTERM ends the watcher and its saver.
#   idle_watch_kwin_test.sh VELMORA IDLE_INHIBITOR
# KWin's own windows on the X server are its outputs: they are found by their
# title (xwininfo), pictures are taken of them (import) and keys typed into
# them (xdotool). KWin runs as an
# unprivileged user (nobody when run as root), as does every client, with a
# runtime folder of their own. Skips (77) where KWin, Xvfb, xdotool or
# ImageMagick's import is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test_shell.sh
source "$here/test_shell.sh"
# shellcheck source=idle/watcher_children.sh
source "$here/idle/watcher_children.sh"
require_tools "no KWin to run under" kwin_wayland Xvfb xwininfo xdotool import setpriv

idle=3           # seconds
output_size=640x480
make_user_session_folders velmora-idle-kwin "$1" "$2"
program="$work/bin/$(basename "$1")"
inhibitor="$work/bin/$(basename "$2")"
# Debian's kwin_wayland carries a file capability (to raise its priority)
# that an unprivileged container refuses to exec; a plain copy has none.
cp "$(command -v kwin_wayland)" "$work/bin/kwin_wayland"
display=velmora-kwin
watcher=

user_environment() {
  echo HOME="$home" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin WAYLAND_DISPLAY="$display"
}
cleanup() {
  local pid
  for pid in $(jobs -p) $(program_pids); do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# An X server wide enough for KWin's two output windows side by side, on the
# first free display.
Xvfb -displayfd 3 -screen 0 1280x480x24 -nolisten tcp 3>"$work/x-display" >"$work/xvfb.log" 2>&1 &
for _ in $(seq 100); do [[ -s $work/x-display ]] && break; sleep 0.1; done
[[ -s $work/x-display ]] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
DISPLAY=":$(cat "$work/x-display")"
export DISPLAY

# KWIN_COMPOSE=Q: the same software compositing wherever the test runs. A bus
# address that leads nowhere keeps D-Bus from starting a bus for KWin that
# would outlive it.
# shellcheck disable=SC2046 # the settings hold no spaces
"${as_user_command[@]}" env -i $(user_environment) KWIN_COMPOSE=Q DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
  "$work/bin/kwin_wayland" --x11-display "$DISPLAY" --output-count 2 --width "${output_size%x*}" \
  --height "${output_size#*x}" --socket "$display" --no-lockscreen --no-global-shortcuts --no-kactivities \
  >"$work/kwin.log" 2>&1 &
outputs=()
for _ in $(seq 100); do
  mapfile -t outputs < <(timeout 10 xwininfo -root -children |
    awk -v name="\"KDE Wayland Compositor ($display)" 'index($0, name) { print $1 }')
  [[ ${#outputs[@]} -ge 2 && -S $runtime/$display ]] && break
  sleep 0.1
done
[[ ${#outputs[@]} -eq 2 && -S $runtime/$display ]] || { tail -n 20 "$work/kwin.log" >&2; fail "KWin did not start with two outputs"; }
# Both windows open at the X server's corner: the second goes beside the first.
timeout 10 xdotool windowmove --sync "${outputs[1]}" "${output_size%x*}" 0
# Keys go to the focused window, and KWin takes them from either.
timeout 10 xdotool windowfocus --sync "${outputs[0]}"

# shellcheck disable=SC2034 # read by watcher_children.sh
saver_mode=--layer
# The scene on both outputs: a picture with spread, not KWin's black desktop.
expect_scene_on_both() {
  local output seen spread
  for output in "${outputs[@]}"; do
    for _ in $(seq 10); do
      timeout 10 import -window "$output" "$work/output.png"
      seen=$(/usr/bin/python3 "$here/wayland/picture_stats.py" "$work/output.png")
      read -r _ spread _ <<<"$seen"
      /usr/bin/python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > 12 else 1)' "$spread" && break
      seen=
      sleep 1
    done
    [[ -n $seen ]] || fail "the saver shows no scene on output window $output"
    echo "the saver on output window $output: mean, spread: $seen"
  done
}
type_key() { timeout 10 xdotool key a; }

expect_wayland_watcher_cycle
