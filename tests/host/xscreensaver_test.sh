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

for tool in xscreensaver xscreensaver-command Xvfb xwd xwininfo setpriv; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed; the daemon cannot be run here"
    exit 77
  fi
done

# Under /tmp and world-readable: as root, the daemon and the program run as
# another user, who must reach the staged program.
work=$(mktemp -d /tmp/velmora-xscreensaver.XXXXXX)
chmod 755 "$work"
xvfb_pid=
daemon_pid=

show_logs() {
  for log in "$work"/daemon.log "$work"/xvfb.log; do
    [[ -s "$log" ]] && { echo "--- $(basename "$log")"; tail -n 40 "$log"; }
  done
  return 0
}
fail() {
  echo "FAIL: $*" >&2
  show_logs >&2
  exit 1
}
# Every process of the test's user that runs the staged program.
program_pids() {
  local dir cmd
  for dir in /proc/[0-9]*; do
    cmd=$(tr '\0' ' ' 2>/dev/null <"$dir/cmdline") || continue
    [[ $cmd == "$program "* ]] && echo "${dir#/proc/}"
  done
  return 0
}
running() {  # pid: alive and not yet a zombie
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ $state != Z ]]
}
descendants() {  # pid: its children, their children and so on
  local dir child
  for dir in /proc/[0-9]*; do
    child=${dir#/proc/}
    [[ $(awk '{print $4}' "$dir/stat" 2>/dev/null) == "$1" ]] && { echo "$child"; descendants "$child"; }
  done
  return 0
}
cleanup() {
  local pid left
  [[ -n $daemon_pid ]] && as_user xscreensaver-command -exit >/dev/null 2>&1 || true
  # The subreaper holds everything the daemon started, orphans included.
  left="$([[ -n $daemon_pid ]] && descendants "$daemon_pid") $daemon_pid $(program_pids) $xvfb_pid"
  for pid in $left; do kill -TERM "$pid" 2>/dev/null || true; done
  sleep 0.5
  for pid in $left; do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

echo "== staged install"
"$cmake" --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "install"; }
program="$work/usr/libexec/xscreensaver/velmora"
[[ -x $program ]] || fail "no program at $program"

# As root the daemon starts no display modes, so it runs as nobody then.
home="$work/home"
mkdir "$home"
if [[ $(id -u) -eq 0 ]]; then
  user=nobody
  chown nobody:nogroup "$home"
  as_user_command=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  user=$(id -un)
  as_user_command=()
fi
as_user() { "${as_user_command[@]}" env -i HOME="$home" DISPLAY="$display" PATH=/usr/bin:/bin "$@"; }
echo "daemon and program run as $user"

echo "== X server"
# -ac: the test's user may connect without our authority file.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -ac 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
display=":$(head -n 1 "$work/display")"
echo "display $display"

echo "== daemon"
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
# Under a subreaper: the daemon's helper that starts the program ends when it
# stops it, and the program's exit status comes here instead.
python3 "$(dirname "$0")/reap_children.py" "$work/ended" \
  "${as_user_command[@]}" env -i HOME="$home" DISPLAY="$display" PATH=/usr/bin:/bin \
  xscreensaver -no-splash -verbose >"$work/daemon.log" 2>&1 &
daemon_pid=$!
for _ in $(seq 100); do as_user xscreensaver-command -version >/dev/null 2>&1 && break; sleep 0.2; done
as_user xscreensaver-command -version >/dev/null 2>&1 || fail "the daemon does not answer"

echo "== blank"
as_user xscreensaver-command -activate >/dev/null
pid=
for _ in $(seq 150); do
  pid=$(program_pids | head -n 1)
  [[ -n $pid ]] && break
  sleep 0.2
done
[[ -n $pid ]] || fail "the daemon did not start $program"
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
[[ $ended == "exit 0" ]] || fail "the program ended with '${ended:-nothing seen}', not exit 0"
echo "the program ended with status 0"

as_user xscreensaver-command -exit >/dev/null
for _ in $(seq 50); do running "$daemon_pid" || break; sleep 0.1; done
running "$daemon_pid" && fail "the daemon did not exit"
daemon_pid=
echo "PASS"
