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
