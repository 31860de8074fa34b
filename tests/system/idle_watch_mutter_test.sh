#!/usr/bin/env bash
# velmora --idle under a real headless mutter (GNOME's compositor) with its
# own session bus: mutter offers neither Wayland idle protocol, so its
# org.gnome.Mutter.IdleMonitor is the source; the saver (/s, through Qt's
# Wayland plugin) starts after the idle time, not before, and SIGTERM ends
# the watcher and the saver. mutter runs as an unprivileged user (nobody when
# run as root). Skips (77) where mutter or dbus-run-session is missing.
#   idle_watch_mutter_test.sh VELMORA
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test_shell.sh
source "$here/test_shell.sh"
require_tools "no GNOME compositor to run under" mutter dbus-run-session setpriv

idle=3  # seconds
# Under /tmp and world-readable: the compositor's user must reach the program.
work=$(mktemp -d /tmp/velmora-idle-mutter.XXXXXX)
chmod 755 "$work"
mkdir "$work/home" "$work/run" "$work/bin" "$work/logs"
install -m 755 "$1" "$work/bin/"
program="$work/bin/$(basename "$1")"
if [[ $(id -u) -eq 0 ]]; then
  chown nobody:nogroup "$work/home" "$work/run" "$work/logs"
  as_user_command=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  as_user_command=()
fi
chmod 700 "$work/run"
cleanup() {
  local pid
  for pid in $(jobs -p) $(program_pids); do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Inside the session: mutter, then the watcher once mutter's display is up;
# tells each step on standard output, and ends the watcher with SIGTERM.
cat >"$work/session.sh" <<SESSION
set -u
mutter --headless --wayland --no-x11 --wayland-display=velmora-idle --virtual-monitor 640x480 \
  >"$work/logs/mutter.log" 2>&1 &
for _ in \$(seq 100); do [[ -S "$work/run/velmora-idle" ]] && break; sleep 0.1; done
export WAYLAND_DISPLAY=velmora-idle
"$program" --idle $idle >"$work/logs/watcher.log" 2>&1 &
watcher=\$!
saver() { ps -o args= --ppid \$watcher | grep -cx "$program /s"; }
sleep 1
echo "before the idle time: \$(saver)"
for _ in \$(seq 100); do [[ \$(saver) -eq 1 ]] && break; sleep 0.1; done
echo "after the idle time: \$(saver)"
kill -TERM \$watcher
wait \$watcher
echo "watcher status \$?"
echo "savers left: \$(pgrep -cfx "$program /s")"
kill %1
SESSION
chmod 755 "$work/session.sh"
output=$("${as_user_command[@]}" env -i HOME="$work/home" XDG_RUNTIME_DIR="$work/run" PATH=/usr/bin:/bin \
  timeout 60 dbus-run-session -- bash "$work/session.sh" 2>&1)
echo "$output"
expected="before the idle time: 0
after the idle time: 1
watcher status 143
savers left: 0"
if [[ $(grep -E '^(before|after|watcher|savers)' <<<"$output") != "$expected" ]]; then
  echo "FAIL: expected" >&2
  echo "$expected" >&2
  echo "--- the watcher's output:" >&2
  cat "$work/logs/watcher.log" >&2
  exit 1
fi
echo PASS
