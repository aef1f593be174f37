"""The Options menu: each entry as velk.ini keeps it, and the body's font size."""
import pyatspi
import pytest

from program import Settings

# Each check mark, and the line of velk.ini it turns over (from a start with the defaults).
MARKS = [
    ("Quiet Wipe", {"quiet_wipe": False}),
    ("Autokill Sent Surbs", {"autokill_sent": True}),
    ("No SURB Lifetime Reminder", {"no_remind": True}),
    ("Update Servers at Startup", {"update_at_startup": True}),
]


def leave(program, main):
    main.menu("File", "Exit")
    assert program.wait_exit() == 0
    return program.ini()


@pytest.mark.parametrize("caption,changed", MARKS, ids=[m[0] for m in MARKS])
def test_a_check_mark_turns_over_its_line_of_velk_ini(velk, caption, changed):
    program = velk(Settings())
    main = program.main_window()
    main.menu("Options", caption)
    assert leave(program, main) == Settings(**changed).text(str(program.mixminion))


def test_auto_update_servers_asks_for_its_interval(velk):
    program = velk(Settings())
    main = program.main_window()
    main.menu("Options", "Auto Update Servers")
    program.answer_prompt("Auto Update Servers Interval", "60")
    assert leave(program, main) == Settings(auto_update_servers=True, updinterval=60).text(
        str(program.mixminion))


def letter_height(box):
    return box.node.queryText().getCharacterExtents(0, pyatspi.DESKTOP_COORDS)[3]


def test_the_font_size_is_saved_at_once_and_sizes_the_body(velk):
    program = velk(Settings())
    main = program.main_window()
    body = main.fill(None, "M")
    before = letter_height(body)
    main.menu("Options", "Message body Font Size")
    program.answer_prompt("Input Type Size", "14")
    expected = Settings(font_size=14).text(str(program.mixminion))
    main.wait("velk.ini to hold the new size", lambda: program.ini() == expected)
    # 14 points against 9: the letters grow by half.
    main.wait("the body's letters to grow", lambda: letter_height(body) >= before * 1.4)
