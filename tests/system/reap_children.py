#!/usr/bin/env python3
"""Runs a command as a child subreaper: descendants whose parent ends come to
this process, so that the end of each one can be seen. Writes one line per
process that ends, "PID exit STATUS" or "PID signal NUMBER", to LOG, and exits
once every descendant has ended, with the command's own status.

Usage: reap_children.py LOG COMMAND [ARG]...
"""
import ctypes
import os
import sys

PR_SET_CHILD_SUBREAPER = 36


def main():
    log_path, command = sys.argv[1], sys.argv[2:]
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit("reap_children: cannot become a subreaper: " + os.strerror(ctypes.get_errno()))
    child = os.fork()
    if child == 0:
        os.execvp(command[0], command)
    result = 1
    with open(log_path, "a", buffering=1) as log:
        while True:
            try:
                pid, status = os.wait()
            except ChildProcessError:
                break
            if os.WIFEXITED(status):
                log.write(f"{pid} exit {os.WEXITSTATUS(status)}\n")
            else:
                log.write(f"{pid} signal {os.WTERMSIG(status)}\n")
            if pid == child:
                result = os.waitstatus_to_exitcode(status)
    sys.exit(result if result >= 0 else 128 - result)


if __name__ == "__main__":
    main()
