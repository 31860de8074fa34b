# A real XScreenSaver daemon on a virtual X server of the test's own, with
# the build installed into a scratch folder. Sourced by the XScreenSaver
# tests, after they set `build` and `cmake`; they write the daemon's user's
# ~/.xscreensaver ("$home/.xscreensaver"), or leave it out, then call
# start_daemon.
#
# As root the daemon and the program run as nobody, because XScreenSaver
# starts no display modes for root. The daemon finds the program on PATH
# (the scratch folder's bin first) and by its full name.

source "$(dirname "${BASH_SOURCE[0]}")/test_shell.sh"

require_tools "the daemon cannot be run here" xscreensaver xscreensaver-command Xvfb xwd xwininfo setpriv

# Under /tmp and world-readable: as root, the daemon and the program run as
# another user, who must reach the staged program.
work=$(mktemp -d /tmp/velmora-xscreensaver.XXXXXX)
chmod 755 "$work"
xvfb_pid=
daemon_pid=
display=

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
[[ -x $work/usr/bin/velmora ]] || fail "no $work/usr/bin/velmora"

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
user_environment=(env -i HOME="$home" PATH="$work/usr/bin:/usr/bin:/bin")
as_user() { "${as_user_command[@]}" "${user_environment[@]}" DISPLAY="$display" "$@"; }
echo "daemon and program run as $user"

echo "== X server"
# -ac: the test's user may connect without our authority file.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -ac 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
display=":$(head -n 1 "$work/display")"
echo "display $display"

start_daemon() {
  echo "== daemon"
  # Under a subreaper: the daemon's helper that starts the program ends when it
  # stops it, and the program's exit status comes here instead.
  python3 "$(dirname "${BASH_SOURCE[0]}")/reap_children.py" "$work/ended" \
    "${as_user_command[@]}" "${user_environment[@]}" DISPLAY="$display" \
    xscreensaver -no-splash -verbose >"$work/daemon.log" 2>&1 &
  daemon_pid=$!
  for _ in $(seq 100); do as_user xscreensaver-command -version >/dev/null 2>&1 && break; sleep 0.2; done
  as_user xscreensaver-command -version >/dev/null 2>&1 || fail "the daemon does not answer"
}

# Waits until the daemon runs the program; prints its pid.
started_program() {
  local pid
  for _ in $(seq 150); do
    pid=$(program_pids | head -n 1)
    [[ -n $pid ]] && { echo "$pid"; return 0; }
    sleep 0.2
  done
  fail "the daemon did not start $program"
}

stop_daemon() {
  as_user xscreensaver-command -exit >/dev/null
  for _ in $(seq 50); do running "$daemon_pid" || break; sleep 0.1; done
  running "$daemon_pid" && fail "the daemon did not exit"
  daemon_pid=
}
