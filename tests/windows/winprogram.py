"""velk.exe under wine in a program folder of its own, with the stand-in client as
Mixminion\\mixminion.exe. Windows under wine carry no accessibility tree, so windows are found by
their X title and driven by the keyboard; what a case judges is what Velk writes (velk.ini, the
scratch files) and what the stand-in was handed."""
import os
import shutil
import subprocess
from pathlib import Path

import desk
from program import Program


def windows_path(path: Path):
    """The path as a Windows program under wine sees it: the Unix root is drive Z:."""
    return "Z:" + str(path).replace("/", "\\")


class WineProgram(Program):
    """Files, calls, the end and stop() as a Linux copy has them; the program and its start
    differ."""

    def __init__(self, folder: Path):
        self.folder = folder
        self.mixminion = folder / "Mixminion"
        self.mixminion.mkdir(parents=True, exist_ok=True)
        shutil.copy2(os.environ["VELK_EXE"], folder / "velk.exe")
        shutil.copy2(os.environ["VELK_WIN_FAKECLIENT"], self.mixminion / "mixminion.exe")
        self.process = None

    def write_settings(self, settings):
        self.ini_path.write_bytes(settings.text(windows_path(self.mixminion)))

    def start(self):
        self.output = open(self.folder / "velk.out", "wb")
        self.process = subprocess.Popen([os.environ["VELK_WINE"], "velk.exe"], cwd=self.folder,
                                        stdout=self.output, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        return self

    def window(self, title, limit=60):
        """The X window titled `title` (one program runs at a time on this display), activated
        so that keys go to it. Wine's first start of a session is slow, hence the longer wait."""
        pattern = "^" + "".join("\\" + c if not c.isalnum() else c for c in title) + "$"

        def shown():
            if not self.running():
                raise AssertionError(f"Velk ended (status {self.process.returncode}) while a "
                                     f"window '{title}' was awaited")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                   capture_output=True, text=True, timeout=30).stdout.split()
            return int(found[0]) if found else None

        window = desk.wait_until(f"the window '{title}'", shown, limit)
        desk.wait_until(f"'{title}' to take the keyboard", lambda: self.activate(window))
        return window

    @staticmethod
    def activate(window):
        subprocess.run(["xdotool", "windowactivate", str(window)], capture_output=True,
                       timeout=30)
        return desk.active_window() == window

    def gone(self, window):
        desk.wait_until("the window to go", lambda: subprocess.run(
            ["xdotool", "getwindowname", str(window)], capture_output=True,
            timeout=30).returncode != 0 or not self.visible(window))

    @staticmethod
    def visible(window):
        return window in WineProgram.shown()

    @staticmethod
    def shown():
        """Velk's X windows on the screen, menus (which have no title) among them."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname",
                                "^velk\\.exe$"], capture_output=True, text=True,
                               timeout=30).stdout.split()
        return {int(w) for w in found}

    def menu(self, access_key, *keys):
        """Opens a menu of the menu bar by its access key (alt+f), waits until it is on the
        screen, then presses `keys` in it. Wine opens a menu a moment after the key, and keys
        sent before would go to the window; an access key that arrives before Qt has taken
        the activation of a new window is dropped, so it is pressed again until the menu
        shows (a press while the menu is still coming would close it: the next one opens it)."""
        def opened():
            before = self.shown()
            desk.key(access_key)
            try:
                return desk.wait_until(f"the menu of {access_key} to open",
                                       lambda: self.shown() - before, limit=3)
            except AssertionError:
                return None
        desk.wait_until(f"the menu of {access_key} to open", opened, limit=60)
        desk.key(*keys)
