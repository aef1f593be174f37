"""A copy of the real program in a program folder of its own, with a Mixminion folder holding
the stand-in client, and what a case reads back: velk.ini, the scratch files, the stand-in's
log of calls, the stand-in terminal's runs."""
import dataclasses
import json
import os
import shutil
import signal
import subprocess
from pathlib import Path

import desk

MAIN_TITLE = "Velk 1.2.1-Beta"
HERE = Path(__file__).resolve().parent


def number_line(value):
    """velk.ini's number form: a sign place, the number, a blank (" 3 ", "-3 ", " 8.25 ")."""
    text = f"{value:g}"
    return (text if text.startswith("-") else " " + text) + " "


def flag(value):
    return "True" if value else "False"


@dataclasses.dataclass
class Settings:
    """The lines of velk.ini. `mmdir` None means the case's own Mixminion folder."""
    mmdir: str = None
    to: list = dataclasses.field(default_factory=list)
    from_: list = dataclasses.field(default_factory=list)
    newsgroups: list = dataclasses.field(default_factory=list)
    siglines: tuple = ("", "", "")
    lasthops: list = dataclasses.field(default_factory=lambda: ["Auto"])
    lasthop: str = "Auto"
    hopselect: str = "6"
    gateway: str = "None"
    from_choice: str = ""
    newsgroup_choice: str = ""
    firsthop: str = "Auto"
    quiet_wipe: bool = True
    autokill_sent: bool = False
    no_remind: bool = False
    timer_enabled: bool = True
    auto_update_servers: bool = False
    updinterval: int = 0
    update_at_startup: bool = False
    font_size: float = 9
    firsthops: list = dataclasses.field(default_factory=lambda: ["Auto"])

    def text(self, mmdir):
        lines = [self.mmdir if self.mmdir is not None else mmdir]

        def put_list(name, entries):
            lines.extend([name, number_line(len(entries)), *entries, ""])

        put_list(":to", self.to)
        put_list(":from", self.from_)
        put_list(":newsgroups", self.newsgroups)
        lines.extend([":siglines", *self.siglines, ""])
        put_list(":lasthops", self.lasthops)
        lines.extend([self.lasthop, self.hopselect, self.gateway, self.from_choice,
                      self.newsgroup_choice, self.firsthop])
        lines.extend(flag(f) for f in (self.quiet_wipe, self.autokill_sent, self.no_remind,
                                        self.timer_enabled, self.auto_update_servers))
        lines.extend([number_line(self.updinterval), flag(self.update_at_startup),
                      number_line(self.font_size), ""])
        put_list(":firsthops", self.firsthops)
        return "".join(line + "\r\n" for line in lines).encode("utf-8")


@dataclasses.dataclass
class Call:
    args: list
    cwd: str


def read_calls(log_bytes):
    """The stand-in's records ("call N", "cwd LEN", "arg LEN" with their bytes); a torn last
    record is left out."""
    calls, pos = [], 0

    def field(tag):
        nonlocal pos
        eol = log_bytes.index(b"\n", pos)
        head = log_bytes[pos:eol].decode()
        name, _, number = head.partition(" ")
        if name != tag:
            raise ValueError(f"expected {tag}, found {head!r}")
        pos = eol + 1
        return int(number)

    def sized(tag):
        nonlocal pos
        n = field(tag)
        if pos + n + 1 > len(log_bytes):
            raise ValueError("torn")
        value = log_bytes[pos:pos + n].decode("utf-8", "surrogateescape")
        pos += n + 1
        return value

    while pos < len(log_bytes):
        try:
            count = field("call")
            cwd = sized("cwd")
            args = [sized("arg") for _ in range(count)]
        except ValueError:
            break
        calls.append(Call(args, cwd))
    return calls


class Terminal:
    """The terminal emulator a case's copies of Velk find: the stand-in (terminal.py) as
    x-terminal-emulator, first on PATH, reading -e in `mode` ("passes" or "reparses"); with
    `mode` None there is none at all, for PATH is then only the empty folder. "xterm" is the
    real xterm found on PATH (`XTERM` None when there is none), which logs its screen."""

    XTERM = shutil.which("xterm")

    def __init__(self, folder: Path, mode="passes"):
        self.folder = folder
        folder.mkdir(parents=True, exist_ok=True)
        self.mode = mode
        if mode == "xterm":
            os.symlink(self.XTERM, folder / "x-terminal-emulator")
            (folder / "xterm.ad").write_text(
                f"XTerm*logging: true\nXTerm*logFile: {folder / 'screen-xterm.txt'}\n")
        elif mode is not None:
            shutil.copy2(HERE / "terminal.py", folder / "x-terminal-emulator")
            os.chmod(folder / "x-terminal-emulator", 0o755)
            (folder / "mode.txt").write_text(mode + "\n")

    def path(self):
        return str(self.folder) if self.mode is None else f"{self.folder}:{os.environ['PATH']}"

    def environment(self):
        """xterm reads its resources, the log of its screen among them, from XENVIRONMENT."""
        return {"XENVIRONMENT": str(self.folder / "xterm.ad")} if self.mode == "xterm" else {}

    def xterm_windows(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "XTerm"],
                               capture_output=True, text=True, timeout=30)
        return found.stdout.split()

    def runs(self):
        """Each run as {"pid", "args", "command"} and, once its command has ended, "status"."""
        log = self.folder / "terminal.log"
        runs = {}
        for line in log.read_text().splitlines() if log.exists() else []:
            record = json.loads(line)
            if "start" in record:
                runs[record["start"]] = dict(pid=record["start"], args=record["args"],
                                             command=record["command"])
            else:
                runs[record["end"]]["status"] = record["status"]
        return list(runs.values())

    def wait_runs(self, count, what="the terminal to be started"):
        return desk.wait_until(f"{what} ({count} run(s))",
                               lambda: self.runs() if len(self.runs()) >= count else None)

    def screen(self, run):
        """What the run's command printed in the terminal so far."""
        shown = self.folder / f"screen-{run['pid']}.txt"
        return shown.read_bytes().decode("utf-8", "replace") if shown.exists() else ""

    def press_enter(self, run):
        os.kill(run["pid"], signal.SIGUSR1)

    def stop(self):
        """Ends the terminals still open (started in sessions of their own, they outlive Velk)."""
        if self.mode == "xterm":
            for window in self.xterm_windows():
                pid = subprocess.run(["xdotool", "getwindowpid", window], capture_output=True,
                                     text=True, timeout=30).stdout.strip()
                if pid:
                    os.kill(int(pid), signal.SIGKILL)
        for run in self.runs():
            if "status" not in run:
                try:
                    os.kill(run["pid"], signal.SIGKILL)
                except ProcessLookupError:
                    pass


class Program:
    """One copy of Velk. `start()` runs it; `stop()` (called by the fixture in any case) ends
    it and everything it started."""

    def __init__(self, folder: Path, build: Path):
        self.folder = folder
        self.mixminion = folder / "Mixminion"
        self.mixminion.mkdir(parents=True, exist_ok=True)  # a second copy shares it
        if not (folder / "velk").exists():  # a second copy runs the first one's program
            shutil.copy2(build / "velk", folder / "velk")
            shutil.copy2(build / "tests" / "bin" / "fakeclient", self.mixminion / "mixminion")
            os.chmod(self.mixminion / "mixminion", 0o700)
        self.process = None
        self.terminal = None  # the Terminal whose folder leads PATH

    # ---- files
    @property
    def ini_path(self):
        return self.folder / "velk.ini"

    def write_settings(self, settings: Settings):
        self.ini_path.write_bytes(settings.text(str(self.mixminion)))

    def ini(self):
        return self.ini_path.read_bytes()

    def calls(self):
        log = self.mixminion / "fakeclient.log"
        return read_calls(log.read_bytes()) if log.exists() else []

    def wait_calls(self, count, what="the stand-in client to be called"):
        return desk.wait_until(f"{what} ({count} call(s))",
                               lambda: self.calls() if len(self.calls()) >= count else None)

    # ---- the process
    def start(self, *args, env=None):
        environment = dict(os.environ)
        if self.terminal is not None:
            environment["PATH"] = self.terminal.path()
            environment.update(self.terminal.environment())
        environment.update(env or {})
        self.output = open(self.folder / "velk.out", "wb")
        self.process = subprocess.Popen([str(self.folder / "velk"), *args], cwd=self.folder,
                                        env=environment, stdout=self.output,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        return self

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, limit=desk.WAIT_LIMIT):
        desk.wait_until("Velk to end", lambda: not self.running(), limit)
        return self.process.returncode

    def stop(self):
        """Ends the program and whatever it started (its own process group), if still there."""
        if self.process is None:
            return
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait(timeout=30)
        self.output.close()

    # ---- windows
    def windows(self):
        app = desk.application(self.pid)
        return [desk.Window(self, node) for node in desk.children(app)]

    def window(self, title, limit=desk.WAIT_LIMIT):
        """The program's top-level window with this title, once it is on the screen."""
        def showing():
            if not self.running():
                raise AssertionError(f"Velk ended (status {self.process.returncode}) while a "
                                     f"window '{title}' was awaited")
            for w in self.windows():
                if w.title == title and w.showing() and desk.x_windows(self.pid, title):
                    return w
            return None
        return desk.wait_until(f"the window '{title}'", showing, limit)

    def main_window(self):
        return self.window(MAIN_TITLE).activate()

    def no_window(self, title):
        desk.wait_until(f"the window '{title}' to go",
                        lambda: not any(w.title == title and w.showing()
                                        for w in self.windows()))

    # ---- boxes
    def answer_box(self, title, button="OK"):
        """Waits for the box with this title, presses `button` in it and returns its texts."""
        box = self.window(title).activate()
        texts = box.texts()
        box.press(button)
        return texts

    def answer_no_terminal(self):
        """OKs the box that the first run meant to be seen gives on a desktop without a terminal
        emulator (a case started with terminal=None)."""
        texts = self.answer_box("Velk")
        assert any(t.startswith("No terminal emulator was found") for t in texts), texts

    def answer_prompt(self, title, text):
        """Types `text` into the input box with this title (its line has the focus) and OKs."""
        box = self.window(title).activate()
        line = box.find(role="text")
        box.wait(f"the line of '{title}' to have the focus", line.focused)
        box.key("ctrl+a")
        if text:
            box.type(text)
        box.wait(f"the line of '{title}' to hold what was typed", lambda: line.text() == text)
        box.press("OK")
