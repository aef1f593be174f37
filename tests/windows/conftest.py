"""Fixtures of the Windows window cases. Run them through scripts/test-windows.sh, which builds
velk.exe and the stand-in for Windows and provides wine, the X server and the window manager."""
import os
import subprocess
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "desktop"))

import desk  # noqa: E402
from winprogram import WineProgram  # noqa: E402


def pytest_configure(config):
    if not all(os.environ.get(v) for v in ("DISPLAY", "VELK_EXE", "VELK_WINE")):
        raise pytest.UsageError("run these cases through bash scripts/test-windows.sh")


@pytest.hookimpl(tryfirst=True, hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    setattr(item, "report_" + report.when, report)


@pytest.fixture
def velk(request, tmp_path):
    """velk(Settings(...)) starts velk.exe with that velk.ini (velk(None): none); it is ended
    after the case, and a failed case keeps a picture of the screen."""
    started = []

    def make(settings, start=True):
        program = WineProgram(tmp_path / "prog")
        if settings is not None:
            program.write_settings(settings)
        started.append(program)
        return program.start() if start else program

    yield make

    report = getattr(request.node, "report_call", None)
    if report is not None and report.failed:
        subprocess.run(["import", "-window", "root", str(tmp_path / "screen.png")],
                       capture_output=True, timeout=60)
        print(f"\nscreen at the failure: {tmp_path / 'screen.png'}")
    for program in started:
        program.stop()
    # A window of the ended program can stay on the screen a moment; the next case would find
    # it by its title and type into it.
    desk.wait_until("the ended Velk's windows to go", lambda: not WineProgram.shown())
    desk.xdotool("mousemove", "0", "0")
