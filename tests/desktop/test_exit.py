"""Leaving Velk: File | Exit, the window manager's close and SIGTERM each save velk.ini and
wipe the scratch files; a second copy over the same settings is refused."""
import signal
from pathlib import Path

import pytest

import desk
from program import MAIN_TITLE, Settings

# Velk's scratch files in the Mixminion folder, the last message body among them.
SCRATCH_FILES = ["tmsg.txt", "tms1.txt", "velkout.txt", "tempfile.tmp", "dolist.bat", "tcount.txt"]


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


def process_ended(pid):
    """Gone, or only waiting to be reaped."""
    try:
        stat = Path(f"/proc/{pid}/stat").read_text()
    except FileNotFoundError:
        return True
    return stat[stat.rindex(")") + 2] == "Z"


def box_saying(program, words):
    """The box whose texts hold `words`, once it is on the screen."""
    def found():
        for w in program.windows():
            if w.title == "Velk" and w.showing() and any(words in t for t in w.texts()):
                return w
        return None
    return desk.wait_until(f"a box saying {words!r}", found).activate()


def tick_debug(main):
    debug = main.find(name="Debug", role="check box")
    debug.click()
    main.wait("Debug to be ticked", lambda: debug.has(desk.STATE.STATE_CHECKED))


def the_terminal_says(program, words):
    (run,) = program.terminal.runs()
    desk.wait_until(f"the terminal to say {words!r}", lambda: words in program.terminal.screen(run))


def send_to_a_late_client(velk, mode, shown):
    """Starts Velk over a client that waits for the file "release" (`mode` after "late"), and
    sends a message, shown in the terminal with Debug ticked when `shown`; returns once the
    client waits, with the program, its window and the body."""
    program = velk(Settings(to=[]))
    (program.mixminion / "mode.txt").write_text(f"late {mode}".strip() + "\n")
    main = program.main_window()
    if shown:  # Debug: the client runs in the terminal
        tick_debug(main)
    main.fill("To:", "bob@example.org")
    main.fill("Subject", "plans")
    body = main.fill(None, "meet at noon")
    main.press("Send Message")
    if shown:
        program.answer_box("Command line Preview")
        program.terminal.wait_runs(1, "the client's terminal")
    desk.wait_until("the client to wait", (program.mixminion / "waiting").exists)
    return program, main, body


@pytest.mark.parametrize("shown", [False, True], ids=["hidden", "terminal"])
@pytest.mark.parametrize("anyway", [False, True], ids=["waits", "anyway"])
def test_exit_right_after_a_send_waits_for_the_client_to_take_it(velk, anyway, shown):
    # It reads its -i file when released.
    program, main, _ = send_to_a_late_client(velk, "", shown)
    main.menu("File", "Exit")
    box = box_saying(program, "The Mixminion client is still taking a message.")
    if anyway:
        box.press("OK")
        box_saying(program, "it may not have been sent").press("OK")
        assert program.wait_exit() == 0
    (program.mixminion / "release").write_text("")
    assert program.wait_exit() == 0
    desk.wait_until("the client to be released", (program.mixminion / "released").exists)
    taken = program.mixminion / "taken.txt"
    # Ended anyway, Velk wiped the message before the client could read it.
    assert (not taken.exists()) if anyway else taken.read_bytes() == b"meet at noon\r\n"
    assert not (program.mixminion / "tmsg.txt").exists()
    # Velk's end cost the client nothing: it printed its lines and ran to its end.
    program.wait_calls(1, "the client to run to its end")
    if anyway and shown:
        the_terminal_says(program, "Velk ended before the client did")


@pytest.mark.parametrize("shown", [False, True], ids=["hidden", "terminal"])
def test_a_send_that_fails_while_exit_waits_gives_the_message_back_and_velk_stays(velk, shown):
    program, main, body = send_to_a_late_client(velk, "fail-loudly", shown)
    main.menu("File", "Exit")
    box_saying(program, "The Mixminion client is still taking a message.")
    (program.mixminion / "release").write_text("")
    box = box_saying(program, "The Mixminion client did not take the message.")
    said = "\n".join(box.texts())
    assert "[ERROR] Unable to connect" in said and "The message is back in the form." in said, \
        said
    box.press("OK")
    main = program.main_window()
    main.wait("the body to hold the message again", lambda: body.text() == "meet at noon")
    assert main.find(label="To:").text() == "bob@example.org"
    assert program.running()
    assert (program.mixminion / "tmsg.txt").exists()
    if shown:
        the_terminal_says(program, "Press Enter to close this window.")


@pytest.mark.parametrize("shown", [False, True], ids=["hidden", "terminal"])
def test_sigterm_right_after_a_send_waits_a_while_for_the_client(velk, shown):
    program, main, _ = send_to_a_late_client(velk, "", shown)
    by_sigterm(program, main)
    (program.mixminion / "release").write_text("")
    assert program.wait_exit() == 0
    assert (program.mixminion / "taken.txt").read_bytes() == b"meet at noon\r\n"
    assert not (program.mixminion / "tmsg.txt").exists()


def test_ok_on_a_hung_update_servers_ends_the_client(velk):
    chosen = Settings(firsthops=["Auto", "nyx"], firsthop="nyx", lasthops=["Auto", "thorn"],
                      lasthop="thorn")
    program = velk(chosen)
    (program.mixminion / "mode.txt").write_text("hang\n")
    main = program.main_window()
    main.press("Update Servers")
    hanging = program.mixminion / "hanging"
    pid = int(desk.wait_until("the client to hang",
                              lambda: hanging.exists() and hanging.read_text()))
    program.answer_box("Waiting for DOS Job to finish")
    box_saying(program, "so Velk ended the Mixminion client").press("OK")
    desk.wait_until("the hung client to be gone", lambda: process_ended(pid))
    assert not (program.mixminion / "dolist.bat").exists()
    main.menu("File", "Exit")
    assert program.wait_exit() == 0
    assert program.ini() == chosen.text(str(program.mixminion))


def test_a_killed_copys_scratch_files_are_wiped_at_the_next_start_without_a_word(velk):
    program = velk(Settings())  # Quiet Wipe off: the wipe at Exit would ask about each
    program.main_window()
    for name in SCRATCH_FILES:
        (program.mixminion / name).write_bytes(b"the last message\r\n")
    program.stop()  # SIGKILL: nothing of Velk's runs
    assert all((program.mixminion / n).exists() for n in SCRATCH_FILES)
    again = velk(Settings())
    main = again.main_window()
    assert [w.title for w in again.windows() if w.showing()] == [MAIN_TITLE]
    assert [n for n in SCRATCH_FILES if (again.mixminion / n).exists()] == []
    assert main.title == MAIN_TITLE


def test_a_copy_over_another_settings_folder_leaves_the_running_copys_scratch_files(velk):
    first = velk(Settings())
    first.main_window()
    for name in SCRATCH_FILES:
        (first.mixminion / name).write_bytes(b"the message being sent\r\n")
    second = velk(None, folder="other", start=False)
    second.ini_path.write_bytes(Settings().text(str(first.mixminion)))
    second.start().main_window()
    assert [n for n in SCRATCH_FILES if not (first.mixminion / n).exists()] == []
    assert first.running()
