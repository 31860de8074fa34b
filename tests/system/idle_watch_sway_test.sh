#!/usr/bin/env bash
# velmora --idle under a headless sway with two outputs (sway offers
# org_kde_kwin_idle and the layer shell): the saver (--layer) covers both
# outputs after the idle time, ends on a key and comes again after the next;
# a client that holds an idle inhibitor on a visible window keeps it away
# until the client ends.
#   idle_watch_sway_test.sh VELMORA IDLE_INHIBITOR
# sway refuses to run as root: as root, the compositor and every client run
# as nobody, with a runtime folder of their own. Skips (77) where sway, grim
# or wtype is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test_shell.sh
source "$here/test_shell.sh"
# shellcheck source=idle/watcher_children.sh
source "$here/idle/watcher_children.sh"
require_tools "no compositor to run under" sway swaymsg grim wtype setpriv

idle=3  # seconds
make_user_session_folders velmora-idle-sway "$1" "$2"
program="$work/bin/$(basename "$1")"
inhibitor="$work/bin/$(basename "$2")"
display=
swaysock=
watcher=

user_environment() {
  echo HOME="$home" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin WAYLAND_DISPLAY="$display" SWAYSOCK="$swaysock"
}
as_user() {
  # shellcheck disable=SC2046 # the settings hold no spaces
  "${as_user_command[@]}" env -i $(user_environment) timeout 30 "$@"
}
cleanup() {
  local pid
  for pid in $(jobs -p) $(program_pids); do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 640x480 position 0 0
output HEADLESS-2 resolution 640x480 position 640 0
CONFIG
chmod 644 "$work/sway.config"
"${as_user_command[@]}" env -i HOME="$home" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
for _ in $(seq 100); do
  display=$(cd "$runtime" 2>/dev/null && ls wayland-[0-9] 2>/dev/null | head -n 1 || true)
  swaysock=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1 || true)
  [[ -n $display && -n $swaysock ]] && break
  sleep 0.1
done
[[ -n $display && -n $swaysock ]] || { tail -n 20 "$work/sway.log" >&2; fail "sway did not start"; }
as_user swaymsg create_output >/dev/null
for _ in $(seq 50); do
  [[ $(as_user swaymsg -t get_outputs | grep -c '"name": "HEADLESS-') -ge 2 ]] && break
  sleep 0.1
done

# shellcheck disable=SC2034 # read by watcher_children.sh
saver_mode=--layer
# The scene on both outputs: a picture with spread, not black and not sway's grey.
expect_scene_on_both() {
  local output seen
  for output in HEADLESS-1 HEADLESS-2; do
    for _ in $(seq 10); do
      as_user grim -o "$output" - >"$work/$output.png"
      seen=$(/usr/bin/python3 "$here/wayland/picture_stats.py" "$work/$output.png" "$work/none.png")
      /usr/bin/python3 -c 'import sys; sys.exit(0 if float(sys.argv[2]) > 12 else 1)' $seen && break
      seen=
      sleep 1
    done
    [[ -n $seen ]] || fail "the saver shows no scene on $output"
    echo "the saver on $output: mean, spread: $seen"
  done
}
type_key() { as_user wtype -s 1500 a; }

expect_wayland_watcher_cycle
