"""Leaving Velk: File | Exit, the window manager's close and SIGTERM each save velk.ini and
wipe the scratch files; a second copy over the same settings is refused."""
import signal

import pytest

from program import MAIN_TITLE, Settings

# Velk's scratch files in the Mixminion folder, the last message body among them.
SCRATCH_FILES = ["tmsg.txt", "tms1.txt", "velkout.txt", "tempfile.tmp", "dolist.bat"]


def by_menu(program, main):
    main.menu("File", "Exit")


def by_close(program, main):
    main.key("alt+F4")  # the window manager's close, as its close button does


def by_sigterm(program, main):
    program.process.send_signal(signal.SIGTERM)


@pytest.mark.parametrize("leave", [by_menu, by_close, by_sigterm], ids=["exit", "close", "sigterm"])
def test_leaving_saves_the_settings_and_wipes_the_scratch_files(velk, leave):
    program = velk(Settings(to=["someone@example.org"]))
    written = program.ini()
    main = program.main_window()
    program.ini_path.unlink()  # what is there after leaving is what Velk saved
    for name in SCRATCH_FILES:
        (program.mixminion / name).write_bytes(b"the last message\r\n")
    leave(program, main)
    assert program.wait_exit() == 0
    assert program.ini() == written
    assert [n for n in SCRATCH_FILES if (program.mixminion / n).exists()] == []


def test_a_second_copy_is_refused_and_the_first_keeps_running(velk):
    first = velk(Settings())
    first.main_window()
    second = velk(None, folder="prog")  # the same program folder
    texts = second.answer_box("Velk")
    assert texts[-1].startswith(f"Velk is already running with the settings in {first.folder}")
    second.wait_exit()
    assert first.running()
    assert first.main_window().title == MAIN_TITLE


def type_a_message(main):
    body = main.body()
    body.click()
    main.wait("the body to have the focus", body.focused)
    main.type("not sent yet")
    main.wait("the body to hold what was typed", lambda: body.text() == "not sent yet")
    return body


@pytest.mark.parametrize("leave", [by_menu, by_close], ids=["exit", "close"])
def test_leaving_over_a_typed_message_asks_and_cancel_keeps_everything(velk, leave):
    program = velk(Settings(to=["someone@example.org"]))
    written = program.ini()
    main = program.main_window()
    program.ini_path.unlink()
    for name in SCRATCH_FILES:
        (program.mixminion / name).write_bytes(b"the last message\r\n")
    body = type_a_message(main)
    leave(program, main)
    box = program.window("Velk").activate()
    assert box.texts()[-1] == ("The message you are writing has not been sent. Velk closes and "
                               "it is discarded.\n\nClick 'OK' to discard it and close Velk, or "
                               "'Cancel' to go back to it.")
    box.key("Return")  # Cancel is the default
    main = program.main_window()
    assert body.text() == "not sent yet"
    assert not program.ini_path.exists()
    assert [n for n in SCRATCH_FILES if (program.mixminion / n).exists()] == SCRATCH_FILES
    leave(program, main)
    program.answer_box("Velk", "OK")
    assert program.wait_exit() == 0
    assert program.ini() == written
    assert [n for n in SCRATCH_FILES if (program.mixminion / n).exists()] == []


def test_sigterm_over_a_typed_message_leaves_without_asking(velk):
    program = velk(Settings(to=["someone@example.org"]))
    main = program.main_window()
    type_a_message(main)
    by_sigterm(program, main)
    assert program.wait_exit() == 0
    assert not (program.mixminion / "tmsg.txt").exists()
