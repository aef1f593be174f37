"""A few jobs under the other conditions a user meets: a German locale, a screen of 1920x1080
at QT_SCALE_FACTOR=2, and a dark palette (qt6ct's "darker" scheme, as a desktop without its
own Qt theme sets one)."""
import subprocess

import pytest

import desk
from program import Settings

TO = "someone@example.org"
HOPS = ["Auto", "frell"]
DARK_SCHEME = "/usr/share/qt6ct/colors/darker.conf"


@pytest.fixture(scope="module")
def german_env(tmp_path_factory):
    """The environment of a German locale, made with localedef when the system has none."""
    env = {"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"}
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower()
    if "de_de.utf8" not in listed.split():
        folder = tmp_path_factory.mktemp("locale")
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", str(folder / "de_DE.UTF-8")],
                       check=True, capture_output=True, timeout=120)
        env["LOCPATH"] = str(folder)
    return env


@pytest.fixture
def condition(request, screen, german_env, tmp_path, monkeypatch):
    """The environment for Velk under the condition the case is for (and its screen)."""
    if request.param == "german":
        return german_env
    if request.param == "scaled":
        screen(1920, 1080)
        monkeypatch.setattr(desk, "SCALE", 2.0)
        return {"QT_SCALE_FACTOR": "2"}
    config = tmp_path / "config"
    (config / "qt6ct").mkdir(parents=True)
    (config / "qt6ct" / "qt6ct.conf").write_text(
        f"[Appearance]\ncolor_scheme_path={DARK_SCHEME}\ncustom_palette=true\nstyle=Fusion\n")
    return {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": str(config)}


def on_screen(main):
    """The window starts on the screen and its bottom row is wholly on it."""
    width, height = (int(n) for n in desk.xdotool("getdisplaygeometry").split())
    x, y, _, _ = desk.Control(main.node).extents()
    assert 0 <= x < width and 0 <= y < height, (x, y)
    for caption in ("Send Message", "Reset form"):
        x, y, w, h = main.find(name=caption, role="push button").extents()
        assert 0 <= x and 0 <= y and x + w <= width and y + h <= height, (caption, x, y, w, h)


def a_mail_over_chosen_hops(program):
    main = program.main_window()
    on_screen(main)
    for label, text in (("To:", TO), ("First Hop Select", "frell"), ("Number of Hops", "4"),
                        ("Subject", "hops"), (None, "over four hops")):
        main.fill(label, text)
    main.press("Send Message")
    (call,) = program.wait_calls(1, "the send")
    assert call.args[call.args.index("-P") + 1] == "frell,*3"
    assert "--subject=hops" in call.args
    assert b"over four hops" in (program.mixminion / "tmsg.txt").read_bytes()


def the_font_size_and_leaving(program):
    main = program.main_window()
    main.menu("Options", "Message body Font Size")
    program.answer_prompt("Input Type Size", "12")
    # The size is written with a point whatever the locale: velk.ini reads the same anywhere.
    expected = Settings(firsthops=HOPS, font_size=12).text(str(program.mixminion))
    main.wait("velk.ini to hold the size", lambda: program.ini() == expected)
    main.menu("File", "Exit")
    assert program.wait_exit() == 0
    assert program.ini() == expected


def create_surb(program):
    main = program.main_window()
    main.press("Create SURB")
    for title, answer in (("SURB Filename", "mine"), ("SURB Address", TO),
                          ("SURB Identity", "nym"), ("SURB Count", "1")):
        program.answer_prompt(title, answer)
    program.answer_box("SURB Summary")
    program.answer_box("SURB Lifetime")
    (call,) = program.wait_calls(1, "generate-surbs")
    assert call.args[call.args.index("-n") + 1] == "1"
    program.terminal.wait_runs(1, "the client's terminal")
    program.no_window("Waiting for DOS Job to finish")
    assert (program.folder / "surbs" / "mine.srb").exists()


JOBS = [a_mail_over_chosen_hops, the_font_size_and_leaving, create_surb]


@pytest.mark.parametrize("condition", ["german", "scaled", "dark"], indirect=True)
@pytest.mark.parametrize("job", JOBS, ids=[job.__name__ for job in JOBS])
def test_a_job_under_another_condition(condition, velk, job):
    job(velk(Settings(firsthops=HOPS), env=condition))
