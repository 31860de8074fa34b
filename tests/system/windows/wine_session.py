"""Running the Windows program's pieces under Wine for the tests: the prefix's
paths, Windows names for build files, waiting for what Wine shows."""

import glob
import os
import subprocess
import time


class Wine:
    def __init__(self, run_script, prefix):
        self.run_script = run_script
        self.prefix = prefix

    def start(self, *args, **popen):
        return subprocess.Popen([self.run_script, self.prefix, *args], **popen)

    def run(self, *args, timeout=120):
        return subprocess.run([self.run_script, self.prefix, *args], timeout=timeout, check=False)

    def reg(self, *args):
        """Runs Wine's reg with args, once more should it fail; raises with Wine's own text when the
        second try fails too."""
        for _ in range(2):
            done = subprocess.run([self.run_script, self.prefix, "reg", *args], capture_output=True, text=True,
                                  timeout=120, check=False)
            if done.returncode == 0:
                return done.stdout
        raise RuntimeError(f"reg {' '.join(args)} failed with status {done.returncode}: "
                           f"{(done.stderr or done.stdout).strip()}")

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def user_files(self, *parts):
        """The file under every user profile of the prefix (there is one)."""
        return glob.glob(os.path.join(self.prefix, "drive_c", "users", "*", *parts))


def stop(process):
    """Ends a process the test started, when it is still running."""
    if process.poll() is None:
        process.kill()
        process.wait()


def ends_with(process, expected, act, timeout=30):
    """Failures unless the program ends within timeout seconds of the act that
    should end it, with the expected status."""
    try:
        status = process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        return [f"{act} did not end the program"]
    return [] if status == expected else [f"after {act} the program ended with status {status}, not {expected}"]


def report(failures):
    """Prints every failure; the exit status of a test script."""
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


def windows_path(path):
    """Wine's drive Z: is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wait_for(what, timeout, step=0.25):
    """The first value of what() other than None or False, polled for timeout seconds; None after that.
    A window that cannot be read yet (RuntimeError from x11_screen) counts as not yet."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = what()
        except RuntimeError:
            value = None
        if value is not None and value is not False:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(step)


def varied(pixels):
    """True when a picture is more than one flat colour: something was drawn."""
    return pixels.reshape(-1, 3).std(axis=0).max() > 10


def probe_dialog(wine, probe_exe, *ids):
    """What dialog_probe reads of the open options dialog: "tabs" -> its sheets,
    ("items", id) -> a list's entries joined by "|", id -> [left, top, right,
    bottom, visible, track bar position] in screen pixels."""
    out = subprocess.run([wine.run_script, wine.prefix, probe_exe, *map(str, ids)], capture_output=True, text=True,
                         timeout=120).stdout
    found = {}
    for line in out.replace("\r", "").splitlines():
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "tabs":
            found["tabs"] = int(parts[1])
        elif parts[0] == "items":
            found[("items", int(parts[1]))] = line.split(" ", 2)[2] if len(parts) > 2 else ""
        elif parts[0] == "control" and len(parts) == 8:
            found[int(parts[1])] = [int(v) for v in parts[2:]]
    return found


def changed_fraction(a, b):
    return float((a != b).any(axis=2).mean())
