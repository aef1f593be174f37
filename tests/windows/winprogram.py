"""velk.exe under wine in a program folder of its own, with the stand-in client as
Mixminion\\mixminion.exe. Windows under wine carry no accessibility tree, so windows are found by
their X title and driven by the keyboard, and by clicks where keys could go astray; what a case
judges is what Velk writes (velk.ini, the scratch files) and what the stand-in was handed."""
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
        # The console relay, which Velk finds beside itself, as the zip has it.
        shutil.copy2(Path(os.environ["VELK_EXE"]).parent / "velkconsole.exe",
                     folder / "velkconsole.exe")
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
                                       lambda: self.shown() - before, limit=10)
            except AssertionError:
                return None
        menu = desk.wait_until(f"the menu of {access_key} to open", opened, limit=60)
        desk.key(*keys)
        return menu

    @staticmethod
    def place(window):
        """Where the window's client area is on the screen: x, y, width, height."""
        # xwininfo, as xdotool counts the window manager's frame twice in a window's place.
        info = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True,
                              check=True, timeout=30).stdout
        fields = dict(line.strip().split(":", 1) for line in info.splitlines()
                      if line.strip().startswith(("Absolute upper-left", "Width", "Height")))
        return tuple(int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                              "Width", "Height"))

    def click(self, window, place, client):
        """Clicks the middle of the control at `place` (left, top, width, height in twips) in a
        window laid out at its design size (`client`: its client area below the menu bar, width
        and height in twips). A click lands where keys would go astray as focus moves; under
        wine keys that come while a box or a menu goes can be lost."""
        x, y, width, height = self.place(window)
        pixels = width / client[0]
        bar = height - round(client[1] * pixels)
        left, top, w, h = place
        desk.click_at(x + round((left + w / 2) * pixels), y + bar + round((top + h / 2) * pixels))

    def until_shown(self, what, before, act):
        """Does `act` until a window of Velk that was not among `before` shows, and returns the
        new ones. Under wine the first input a window gets just after it shows is now and then
        lost, so it is given again while nothing came of it."""
        def done():
            if self.shown() - before:
                return self.shown() - before
            act()
            try:
                return desk.wait_until(what, lambda: self.shown() - before, limit=10)
            except AssertionError:
                return None
        return desk.wait_until(what, done, limit=60)

    def click_menu(self, window, client, *keys):
        """Opens the first menu of the window's menu bar by a click on its title, presses `keys`
        in it once it shows (Home, Return: its first entry) and waits until it has gone. Click
        and keys are given again while nothing came of them, so the keys must do the same when
        pressed twice."""
        def click_title():  # where the window is now: the window manager may still move it
            x, y, width, height = self.place(window)
            bar = height - round(client[1] * width / client[0])
            desk.click_at(x + bar, y + bar // 2)
        menu = self.until_shown("the menu to open", self.shown(), click_title)

        def taken():
            if self.shown() & menu:
                desk.key(*keys)
            try:
                return desk.wait_until("the menu to close", lambda: not self.shown() & menu,
                                       limit=10)
            except AssertionError:
                return False
        desk.wait_until("the menu to take its keys and close", taken, limit=60)

    def answer(self, title, *keys):
        """Waits for the box titled `title`, presses `keys` in it (Return: its OK) and waits
        until it has gone."""
        box = self.window(title)
        desk.key(*keys or ("Return",))
        self.gone(box)

    def answer_prompt(self, title, text):
        """Types `text` into the input box titled `title` (its line has the focus, any reply
        offered selected by Ctrl+A) and OKs it."""
        box = self.window(title)
        desk.key("ctrl+a")
        desk.type_text(text)
        desk.key("Return")
        self.gone(box)
