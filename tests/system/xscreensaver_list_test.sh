#!/usr/bin/env bash
# A new user of a real XScreenSaver daemon, who has no ~/.xscreensaver yet,
# runs velmora --add-to-xscreensaver: it writes the host's default list with
# Velmora added and names Velmora's entry; the running daemon then starts
# Velmora when asked for that entry (xscreensaver-command -select N). A second
# run changes nothing.
# Usage: xscreensaver_list_test.sh BUILD_DIR [CMAKE]
# Exit 77 (skipped) only where XScreenSaver or the X tools are missing.
set -euo pipefail

build=$1
cmake=${2:-cmake}

source "$(dirname "$0")/xscreensaver_session.sh"

start_daemon

echo "== add Velmora"
[[ -e $home/.xscreensaver ]] && fail "the user has a ~/.xscreensaver before the test wrote one"
as_user velmora --add-to-xscreensaver >"$work/add.out" 2>"$work/add.err" ||
  { cat "$work/add.err" >&2; fail "velmora --add-to-xscreensaver failed"; }
cat "$work/add.out"
[[ -s $work/add.err ]] && { cat "$work/add.err" >&2; fail "messages on standard error"; }
entry=$(sed -n 's/^ *xscreensaver-command -select \([0-9][0-9]*\)$/\1/p' "$work/add.out")
[[ -n $entry ]] || fail "the command did not name Velmora's entry"
[[ -f $home/.xscreensaver ]] || fail "no ~/.xscreensaver written"
[[ $(stat -c %U "$home/.xscreensaver") == "$user" ]] || fail "~/.xscreensaver is not the user's"
[[ -e $home/.xscreensaver.before-velmora ]] && fail "a backup of a file that was not there"

echo "== again"
cp "$home/.xscreensaver" "$work/first"
as_user velmora --add-to-xscreensaver >"$work/again.out" || fail "the second run failed"
cat "$work/again.out"
grep -q "already entry $entry " "$work/again.out" || fail "the second run does not say that Velmora is there"
cmp -s "$work/first" "$home/.xscreensaver" || fail "the second run changed the file"

echo "== select entry $entry"
as_user xscreensaver-command -select "$entry" >/dev/null
pid=$(started_program)
cmdline=$(tr '\0' ' ' <"/proc/$pid/cmdline")
echo "started: $cmdline"
[[ $cmdline == "velmora --root " ]] || fail "started as '$cmdline'"
for complaint in "unparsable" "unknown option" "unrecognized"; do
  grep -qi "$complaint" "$work/daemon.log" && fail "the daemon complains about the file: $complaint"
done

as_user xscreensaver-command -deactivate >/dev/null
for _ in $(seq 100); do running "$pid" || break; sleep 0.1; done
running "$pid" && fail "the program still runs after the daemon unblanked"
stop_daemon
echo "PASS"
