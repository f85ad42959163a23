#!/usr/bin/env python3
"""Runs a program and, once it has ended, checks that nothing it started lives on.

   no_process_outlives.py PROGRAM [ARGUMENT...]

This process becomes a child subreaper: whatever the program starts and leaves
behind, even after a double fork into a session of its own (as dbus-daemon does),
becomes this process's child when its parent ends. After the program ends, any
child still alive here outlived it: each is named on stderr and ended by its id,
and the exit status is 3. Otherwise the exit status is the program's own. A
SIGTERM ends the program and whatever it started, by their ids.
"""
import ctypes
import os
import signal
import subprocess
import sys

PR_SET_CHILD_SUBREAPER = 36


def living_children():
    """The ids of this process's children, zombies reaped first."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return []
        if pid == 0:
            break
    me = str(os.getpid())
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # The command name may hold spaces: the fields after its ')' are fixed.
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[1] == me and fields[0] != "Z":
            children.append(int(entry))
    return children


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


def end_all(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    living_children()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit(f"no_process_outlives: prctl: {os.strerror(ctypes.get_errno())}")
    program = subprocess.Popen(sys.argv[1:])

    def on_term(_signum, _frame):
        end_all([program.pid] + living_children())
        sys.exit(143)

    signal.signal(signal.SIGTERM, on_term)
    status = program.wait()


    leftovers = living_children()
    if leftovers:
        for pid in leftovers:
            print(f"no_process_outlives: still running after the program ended: "
                  f"{pid} {command_line(pid)}", file=sys.stderr)
        end_all(leftovers)
        sys.exit(3)
    sys.exit(status if status >= 0 else 128 - status)


if __name__ == "__main__":
    main()
