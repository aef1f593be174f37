"""Fixtures of the desktop suite. Run it through scripts/test-desktop.sh, which provides the X
server, the window manager and the session bus."""
import os
import subprocess
from pathlib import Path

import pytest

import desk
from program import Program, Settings, Terminal


def pytest_configure(config):
    if not os.environ.get("DISPLAY") or not os.environ.get("VELK_BUILD"):
        raise pytest.UsageError("run the desktop suite through bash scripts/test-desktop.sh")


@pytest.fixture(scope="session", autouse=True)
def accessibility_bus():
    """The accessibility bus, up before the first copy of Velk starts, so every copy joins it."""
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desk.wait_until("the accessibility bus", lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], capture_output=True, timeout=10).returncode == 0)
    import pyatspi
    desk.wait_until("the accessibility registry", lambda: pyatspi.Registry.getDesktop(0) or True)
    yield
    launcher.terminate()
    launcher.wait(timeout=30)


@pytest.hookimpl(tryfirst=True, hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    setattr(item, "report_" + report.when, report)


def screenshot(path):
    subprocess.run(["import", "-window", "root", str(path)], capture_output=True, timeout=60)


@pytest.fixture
def velk(request, tmp_path):
    """Starts copies of Velk: velk(Settings(...)) writes velk.ini first (velk(None): no file),
    velk(..., start=False) only lays out the folders. The copies find the stand-in terminal
    (`program.terminal`), whatever the machine has installed: terminal="reparses" one that
    splits what follows -e again, terminal=None none at all. Every copy is ended after the
    case, with the terminals it opened, and a picture of the screen is kept when the case
    failed (or always, into VELK_DESKTOP_SHOTS)."""
    started = []
    terminals = []

    def make(settings=Settings(), *args, start=True, folder="prog", env=None, terminal="passes"):
        program = Program(tmp_path / folder, Path(os.environ["VELK_BUILD"]))
        program.terminal = Terminal(tmp_path / ("terminal" if terminal else "noterminal"),
                                    terminal)
        terminals.append(program.terminal)
        if settings is not None:
            program.write_settings(settings)
        started.append(program)
        return program.start(*args, env=env) if start else program

    yield make

    failed = getattr(request.node, "report_call", None) is not None and \
        request.node.report_call.failed
    shots = os.environ.get("VELK_DESKTOP_SHOTS")
    if shots:
        Path(shots).mkdir(parents=True, exist_ok=True)
        screenshot(Path(shots) / (request.node.name.replace("/", "_") + ".png"))
    if failed:
        screenshot(tmp_path / "screen.png")
        print(f"\nscreen at the failure: {tmp_path / 'screen.png'}")
        for program in started:
            out = program.folder / "velk.out"
            if out.exists():
                print(f"velk output: {out.read_text(errors='replace')}")
    for program in started:
        program.stop()
    for terminal in terminals:
        terminal.stop()
    # The pointer goes back to a neutral place, so no case starts over a control of the last.
    desk.xdotool("mousemove", "0", "0")


@pytest.fixture
def clipboard():
    """clipboard(text) puts text on the X clipboard (xclip holds it until the case ends);
    clipboard() reads it back."""
    holders = []

    def use(text=None):
        if text is None:
            return subprocess.run(["xclip", "-selection", "clipboard", "-o"],
                                  capture_output=True, timeout=30).stdout
        for holder in holders:
            holder.kill()
        holder = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"],
                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        holder.stdin.write(text if isinstance(text, bytes) else text.encode())
        holder.stdin.close()
        holders.append(holder)
        desk.wait_until("the clipboard to hold the text", lambda: use() ==
                        (text if isinstance(text, bytes) else text.encode()))

    yield use
    for holder in holders:
        holder.kill()
        holder.wait(timeout=30)


@pytest.fixture
def screen(monkeypatch):
    """screen(width, height) starts an X server of that size with its window manager and makes
    it the display of the rest of the case. Ask for it before `velk`, so that the copies of Velk
    end before their screen does."""
    started = []

    def make(width, height):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                   f"{width}x{height}x24", "-dpi", "96", "-nolisten", "tcp"],
                                  pass_fds=[write_end], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        started.append(server)
        os.close(write_end)
        with os.fdopen(read_end) as displayfd:
            number = displayfd.readline().strip()
        assert number, "Xvfb did not say its display"
        monkeypatch.setenv("DISPLAY", f":{number}")
        started.append(subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL))
        desk.wait_until("the window manager", lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
            text=True, timeout=30).stdout)

    yield make
    for process in reversed(started):
        process.terminate()
        process.wait(timeout=30)
