#!/usr/bin/python3
"""A stand-in terminal emulator for the desktop suite, copied into a folder of the case's own
PATH under a terminal's name. It runs the command it is given on a pseudo-terminal, as a real
one does, and notes in terminal.log beside itself each run as a JSON line: {"start": its pid,
"args": what it was handed, "command": what it ran} and, once the command has ended, {"end":
its pid, "status": the exit status}. What the command printed goes to screen-PID.txt, and
SIGUSR1 types Enter into it.

mode.txt beside it says how it reads what follows -e:
  passes    (or no file) every word after -e is the command, as xterm takes it
  reparses  only the one word after -e, split again by shell rules as sakura does; a word
            that does not split (an open quote) stops it with "mangled quoting"
"""
import json
import os
import pty
import shlex
import signal
import sys
from pathlib import Path

HERE = Path(os.path.abspath(sys.argv[0])).parent


def note(record):
    with open(HERE / "terminal.log", "a") as log:
        log.write(json.dumps(record) + "\n")


def command_of(args):
    mode = (HERE / "mode.txt").read_text().strip() if (HERE / "mode.txt").exists() else "passes"
    if "-e" not in args:
        return [os.environ.get("SHELL", "/bin/sh")]
    after = args[args.index("-e") + 1:]
    if mode == "passes":
        return after
    if not after:
        raise ValueError("-e needs a command")
    return shlex.split(after[0])


def main():
    args = sys.argv[1:]
    try:
        command = command_of(args)
    except ValueError as error:
        note({"start": os.getpid(), "args": args, "command": None})
        print(f"{sys.argv[0]}: Cannot parse the command line: mangled quoting ({error})",
              file=sys.stderr)
        note({"end": os.getpid(), "status": None})
        return 1
    note({"start": os.getpid(), "args": args, "command": command})
    child, screen = pty.fork()
    if child == 0:
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    signal.signal(signal.SIGUSR1, lambda *_: os.write(screen, b"\n"))
    with open(HERE / f"screen-{os.getpid()}.txt", "wb", buffering=0) as shown:
        while True:
            try:
                data = os.read(screen, 65536)
            except OSError:  # the command and everything it started have closed the terminal
                break
            if not data:
                break
            shown.write(data)
    _, status = os.waitpid(child, 0)
    note({"end": os.getpid(), "status": os.waitstatus_to_exitcode(status)})
    return 0


if __name__ == "__main__":
    sys.exit(main())
