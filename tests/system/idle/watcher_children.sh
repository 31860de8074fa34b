# shellcheck shell=bash
# shellcheck disable=SC2154 # $work, $program, $watcher, $idle and the rest: the test's
# The saver that an idle watcher under test shows, sourced by the idle-watch
# tests. Needs $program, $watcher (its process id) and $saver_mode (the
# saver's argument: /s or --layer); each test removes $work, where the
# watcher's output goes, when it ends.

# Ends the test as failed, with what the watcher said.
fail() {
  echo "FAIL: $*" >&2
  [[ -s $work/watcher.log ]] && { echo "--- the watcher's output:" >&2; cat "$work/watcher.log" >&2; }
  exit 1
}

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

# The idle watcher's whole cycle under a Wayland compositor, started here with
# $idle seconds: no saver before the idle time; a saver that shows a scene
# (expect_scene_on_both, the test's), ends on a key (type_key, the test's) and
# comes again; none while $inhibitor shows a window that inhibits idling, one
# once it is gone; SIGTERM ends the watcher and its saver. Needs
# as_user_command and user_environment, as make_user_session_folders and the
# test set them.
expect_wayland_watcher_cycle() {
  local _ holder saver_pid
  # shellcheck disable=SC2046 # the settings hold no spaces
  "${as_user_command[@]}" env -i $(user_environment) "$program" --idle "$idle" >"$work/watcher.log" 2>&1 &
  watcher=$!
  sleep 1
  [[ -z $(saver) ]] || fail "the saver started before the idle time"
  wait_saver 10 running || fail "no saver after $idle s without input"
  # A key typed before the saver's surfaces are up reaches no saver: the
  # pictures come first.
  expect_scene_on_both
  type_key
  wait_saver 10 gone || fail "the saver did not end on a key"
  echo "it ended on a key"
  wait_saver 10 running || fail "no saver after the next idle time"
  echo "and came again after the next idle time"
  expect_scene_on_both
  type_key
  wait_saver 10 gone || fail "the saver did not end on a key the second time"

  # shellcheck disable=SC2046
  "${as_user_command[@]}" env -i $(user_environment) "$inhibitor" >"$work/inhibitor.log" 2>&1 &
  holder=$!
  for _ in $(seq 50); do grep -q inhibiting "$work/inhibitor.log" && break; sleep 0.1; done
  grep -q inhibiting "$work/inhibitor.log" || fail "the inhibitor did not start: $(cat "$work/inhibitor.log")"
  wait_saver $((idle * 3)) running && fail "the saver started while a visible window inhibited idling"
  echo "no saver while a visible window inhibits idling ($((idle * 3)) s)"
  kill "$holder"
  wait "$holder" 2>/dev/null
  wait_saver $((idle + 5)) running || fail "no saver once the inhibiting window was gone"
  echo "the saver came once the inhibiting window was gone"

  saver_pid=$(saver)
  kill -TERM "$watcher"
  for _ in $(seq 100); do kill -0 "$watcher" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$watcher" 2>/dev/null && fail "the watcher did not end on SIGTERM"
  kill -0 "$saver_pid" 2>/dev/null && fail "the saver outlived the watcher"
  echo "SIGTERM ended the watcher and its saver"
  echo PASS
}
