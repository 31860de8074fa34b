# shellcheck shell=bash
# Shell pieces of the whole-process tests, sourced by them.

# Skips the test (exit 77) unless every tool named after the reason is installed.
require_tools() {
  local why=$1 tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed; $why"
      exit 77
    fi
  done
}

# Every process that runs $program (set by the test), by whatever name or way
# it was started.
program_pids() {
  # shellcheck disable=SC2154
  local dir
  for dir in /proc/[0-9]*; do
    [[ $(readlink "$dir/exe" 2>/dev/null) == "$program" ]] && echo "${dir#/proc/}"
  done
  return 0
}

# The folders of a compositor and its clients that run as an unprivileged user
# (nobody, when the test runs as root): sets work (under /tmp, world-readable,
# named after $1), home, runtime (their XDG_RUNTIME_DIR) and as_user_command,
# and copies the programs named after $1 into $work/bin, where that user can
# reach them whatever folder they were built in.
make_user_session_folders() {
  work=$(mktemp -d "/tmp/$1.XXXXXX")
  shift
  chmod 755 "$work"
  home="$work/home"
  runtime="$work/run"
  mkdir "$home" "$runtime" "$work/bin"
  install -m 755 "$@" "$work/bin/"
  # shellcheck disable=SC2034 # for the test
  if [[ $(id -u) -eq 0 ]]; then
    chown nobody:nogroup "$home" "$runtime"
    as_user_command=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  else
    as_user_command=()
  fi
  chmod 700 "$runtime"
}
