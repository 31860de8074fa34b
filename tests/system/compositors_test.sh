#!/usr/bin/env bash
# Velmora's full-screen saver (/s, the Qt front end) under the compositors of
# GNOME (mutter, two virtual monitors) and of weston, each headless and of the
# test's own: every output's window goes on showing new frames. The frames are
# read from the program's protocol log (WAYLAND_DEBUG=client).
#   compositors_test.sh VELMORA
# The compositors refuse to run as root: as root, they and the program run as
# nobody, with a runtime folder of their own. Skips (77) where neither is
# installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_shell.sh"

command -v mutter >/dev/null || command -v weston >/dev/null || {
  echo "SKIP: neither mutter nor weston is installed; no compositor to run under"
  exit 77
}
require_tools "the compositors and the program run as another user" setpriv

# Under /tmp and world-readable: the compositor's user must reach the program.
work=$(mktemp -d /tmp/velmora-compositors.XXXXXX)
chmod 755 "$work"
install -m 755 "$1" "$work/"
program="$work/$(basename "$1")"
as_user_command=()
[[ $(id -u) -eq 0 ]] && as_user_command=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
failures=0
cleanup() {
  local pid
  for pid in $(jobs -p); do kill -TERM "$pid" 2>/dev/null || true; done
  sleep 0.3
  for pid in $(jobs -p); do kill -KILL "$pid" 2>/dev/null || true; done
  # What the compositors started (mutter's session bus among them) runs
  # with the test's runtime folders.
  for pid in $(grep -lsF "XDG_RUNTIME_DIR=$work/" /proc/[0-9]*/environ | cut -d/ -f3); do
    kill -KILL "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# A fresh home and runtime folder for one compositor's run, owned by its user.
fresh_folders() {
  home="$work/$1/home"
  runtime="$work/$1/run"
  mkdir -p "$home" "$runtime"
  [[ $(id -u) -eq 0 ]] && chown nobody:nogroup "$home" "$runtime"
  chmod 700 "$runtime"
}
# Starts a command as the compositor's user in the background and sets
# started to its process id (setpriv and env replace themselves with it, where
# a function would fork).
start_as_user() {
  "${as_user_command[@]}" env -i HOME="$home" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin "$@" &
  started=$!
}

# Runs the saver for 8 s on the compositor's display $1 and expects $2 windows,
# each with new frames in the last 3 s. A busy machine draws slowly: a few
# frames a second are enough to show that drawing goes on.
expect_moving_windows() {
  local socket=$1 outputs=$2 name=$3 pid frames windows=0
  for _ in $(seq 100); do
    [[ -S "$runtime/$socket" ]] && break
    sleep 0.1
  done
  [[ -S "$runtime/$socket" ]] || { echo "FAIL: $name did not start" >&2; failures=$((failures + 1)); return; }
  start_as_user WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client VELMORA_CONFIG_DIR="$home" \
    "$program" /s >"$work/$name.log" 2>&1
  pid=$started
  sleep 8
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  while read -r surface frames; do
    windows=$((windows + 1))
    echo "$name: window $windows (wl_surface@$surface): $frames frames in the last 3 s"
    if ((frames < 5)); then
      echo "FAIL: $name: window $windows stands still" >&2
      failures=$((failures + 1))
    fi
  done < <(/usr/bin/python3 "$here/wayland/frames_per_window.py" "$work/$name.log" 3)
  if ((windows != outputs)); then
    echo "FAIL: $name: $windows saver windows for $outputs outputs" >&2
    grep -v '^\[' "$work/$name.log" | tail -n 20 >&2
    failures=$((failures + 1))
  fi
}

if command -v mutter >/dev/null && command -v dbus-run-session >/dev/null; then
  echo "== mutter, headless, two virtual monitors of 640x480"
  fresh_folders mutter
  start_as_user dbus-run-session -- mutter --headless --wayland --no-x11 --wayland-display=velmora-test \
    --virtual-monitor 640x480 --virtual-monitor 640x480 >"$work/mutter-compositor.log" 2>&1
  compositor=$started
  expect_moving_windows velmora-test 2 mutter
  kill -TERM "$compositor" 2>/dev/null || true
else
  echo "mutter or dbus-run-session is not installed: mutter's part skipped"
fi

if command -v weston >/dev/null; then
  echo "== weston, headless, one output of 640x480"
  fresh_folders weston
  start_as_user weston --backend=headless-backend.so --socket=velmora-test --width=640 --height=480 \
    >"$work/weston-compositor.log" 2>&1
  compositor=$started
  expect_moving_windows velmora-test 1 weston
  kill -TERM "$compositor" 2>/dev/null || true
else
  echo "weston is not installed: weston's part skipped"
fi

((failures == 0)) || exit 1
echo "every output's saver window moves"
