# The saver that an idle watcher under test shows, sourced by the idle-watch
# tests. Needs $program, $watcher (its process id) and $saver_mode (the
# saver's argument: /s or --layer), and fail from test_shell.sh.

# The watcher's saver: its child that runs "$program $saver_mode", by process
# id (not a child on its way to that, which still runs as the watcher).
saver() {
  local pid
  for pid in $(ps -o pid= --ppid "$watcher" 2>/dev/null); do
    [[ $({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null) == "$program $saver_mode " ]] && echo "$pid" && return 0
  done
  return 0
}

# Waits up to $1 seconds for the watcher to show a saver (running) or none (gone).
wait_saver() {
  local seconds=$1 want=$2 _
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$watcher" 2>/dev/null || fail "the watcher ended ($want)"
    if [[ $want == running ]]; then [[ -n $(saver) ]] && return 0; else [[ -z $(saver) ]] && return 0; fi
    sleep 0.1
  done
  return 1
}
