"""velk.exe under wine, a Debug send and Flush Queue in a console window of their own: the client
runs there through velkconsole.exe and is judged as a hidden run is. A failed run gives its box,
and the console stays open until Enter; a taken one closes the console by itself."""
import subprocess

import pytest

import desk
from program import MAIN_TITLE, Settings

TO = "someone@example.org"
# The main window's client area and some of its controls, in twips, as it opens at its design
# size.
MAIN_CLIENT = (10260, 8595)
TO_BOX = (3600, 405, 5655, 360)
DEBUG = (2160, 2040, 855, 255)


def consoles():
    """The console windows on the screen (wine's console host draws them)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname",
                            "^conhost\\.exe$"], capture_output=True, text=True,
                           timeout=30).stdout.split()
    return [int(w) for w in found]


@pytest.fixture
def no_console_left():
    """Each case starts with no console on the screen, and one it left open goes with it."""
    def close_all():
        for window in consoles():
            subprocess.run(["xdotool", "windowkill", str(window)], capture_output=True,
                           timeout=30)
        desk.wait_until("the consoles to go", lambda: not consoles())
    close_all()
    yield
    close_all()


def answer_unbidden(program, title):
    """A box that came by itself takes no key for its first second: Return is given again
    while it is still there."""
    box = program.window(title)

    def taken():
        if program.visible(box):
            desk.key("Return")
        try:
            desk.wait_until("the box to go", lambda: not program.visible(box), limit=3)
            return True
        except AssertionError:
            return False
    desk.wait_until(f"the box '{title}' to take Return", taken)


@pytest.mark.parametrize("client", ["fail-loudly", "takes"])
def test_a_debug_send_in_its_console_is_judged_as_a_hidden_one(velk, client, no_console_left):
    program = velk(Settings(), start=False)
    if client != "takes":
        (program.mixminion / "mode.txt").write_text(client + "\n")
    program.start()
    main = program.window(MAIN_TITLE)
    program.click(main, DEBUG, MAIN_CLIENT)
    program.click(main, TO_BOX, MAIN_CLIENT)
    desk.type_text(TO)
    desk.key("alt+s")
    desk.type_text("in a console")
    desk.key("ctrl+Return")
    program.answer("Command line Preview")
    (call,) = program.wait_calls(1, "the send in its console")
    assert call.args[call.args.index("-t") + 1] == TO
    if client == "takes":
        desk.wait_until("the console to close by itself", lambda: not consoles())
        assert not any(
            subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velk$"],
                           capture_output=True, text=True, timeout=30).stdout.split())
        return
    # The failure box, then the console kept open until Enter.
    answer_unbidden(program, "Velk")
    (console,) = desk.wait_until("the console to stay open", lambda: consoles())
    desk.wait_until("the console to take the keyboard", lambda: program.activate(console))
    desk.key("Return")
    desk.wait_until("the console to close after Enter", lambda: not consoles())
    # The message is back in the form: sent again, hidden this time, it goes to the same address.
    main = program.window(MAIN_TITLE)
    program.click(main, DEBUG, MAIN_CLIENT)
    desk.key("ctrl+Return")
    calls = program.wait_calls(2, "the second send")
    assert calls[1].args[calls[1].args.index("-t") + 1] == TO
    assert "--subject=in a console" in calls[1].args


def test_a_failed_flush_in_its_console_gives_its_box_and_keeps_the_console(velk, no_console_left):
    program = velk(Settings(), start=False)
    (program.mixminion / "mode.txt").write_text("fail-loudly\n")
    program.start()
    program.window(MAIN_TITLE)
    program.menu("alt+m", "Down", "Down", "Down", "Return")  # Mixminion, Flush Queue
    program.answer("Flush Unsent Packets", "alt+y")
    (call,) = program.wait_calls(1, "the flush in its console")
    assert call.args == ["flush"]
    answer_unbidden(program, "Velk")
    (console,) = desk.wait_until("the console to stay open", consoles)
    desk.wait_until("the console to take the keyboard", lambda: program.activate(console))
    desk.key("Return")
    desk.wait_until("the console to close after Enter", lambda: not consoles())
