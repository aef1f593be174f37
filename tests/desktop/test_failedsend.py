"""A send the client refuses gives the message back: the box says so, the form holds it again.
One the client only queued says so and leaves the form cleared. A client that prints without
end costs Velk no memory. With Debug ticked the client runs in the terminal and is judged all
the same; a failed run keeps the terminal open until Enter."""
from pathlib import Path

import pytest

import desk
from program import Settings, Terminal

TO = "bob@example.org"
# What the loud client prints before it fails, and the most Velk may have held at any time
# (its peak resident size): its window alone takes under half of it.
LOUD_MEGABYTES = 400
PEAK_LIMIT_KB = 100 * 1024


def send_message(program, main):
    """Fills To, Subject and the body as a user does and clicks Send Message."""
    for label, text in (("To:", TO), ("Subject", "plans")):
        target = main.find(label=label)
        target.click()
        main.wait(f"{label} to have the focus", target.focused)
        main.type(text)
        main.wait(f"{label} to hold what was typed", lambda: target.text() == text)
    body = main.body()
    body.click()
    main.wait("the body to have the focus", body.focused)
    main.type("meet at noon")
    main.wait("the body to hold what was typed", lambda: body.text() == "meet at noon")
    main.press("Send Message")
    return body


def peak_resident_kb(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    raise AssertionError(f"no VmHWM for {pid}")


def the_message_comes_back(program, main, body):
    box = program.window("Velk").activate()
    said = "\n".join(box.texts())
    assert "The Mixminion client did not take the message." in said, said
    assert "[ERROR] Unable to connect" in said, said
    assert "The message is back in the form." in said, said
    box.press("OK")
    main.wait("the body to hold the message again", lambda: body.text() == "meet at noon")
    assert main.find(label="To:").text() == TO
    assert main.find(label="Subject").text() == "plans"


def test_a_failed_send_gives_the_message_back(velk):
    program = velk(Settings(to=[]))
    (program.mixminion / "mode.txt").write_text("fail-loudly\n")
    main = program.main_window()
    body = send_message(program, main)
    program.wait_calls(1, "the send")
    the_message_comes_back(program, main, body)


@pytest.mark.parametrize("terminal", ["passes", "reparses", "xterm"])
@pytest.mark.parametrize("client", ["fail-loudly", "takes"])
def test_a_debug_send_in_the_terminal_is_judged_as_a_hidden_one(velk, terminal, client):
    if terminal == "xterm" and Terminal.XTERM is None:
        pytest.skip("no xterm on PATH")
    program = velk(Settings(to=[]), terminal=terminal)
    if client != "takes":
        (program.mixminion / "mode.txt").write_text(client + "\n")
    main = program.main_window()
    debug = main.find(name="Debug", role="check box")
    debug.click()
    main.wait("Debug to be ticked", lambda: debug.has(desk.STATE.STATE_CHECKED))
    body = send_message(program, main)
    program.answer_box("Command line Preview")
    (call,) = program.wait_calls(1, "the send in the terminal")
    assert call.args[call.args.index("-t") + 1] == TO
    if terminal == "xterm":
        judged_in_xterm(program, main, body, client)
        return
    (run,) = program.terminal.wait_runs(1)
    terminal = program.terminal
    if client == "takes":
        desk.wait_until("the terminal to close by itself", lambda: "status" in terminal.runs()[0])
        assert "Press Enter" not in terminal.screen(run)
        main.wait("the form to be cleared", lambda: main.find(label="To:").text() == "")
        assert not any(w.title == "Velk" for w in program.windows())
        return
    the_message_comes_back(program, main, body)
    desk.wait_until("the terminal to ask for Enter",
                    lambda: "Press Enter to close this window." in terminal.screen(run))
    shown = terminal.screen(run)
    assert "[ERROR] Unable to connect" in shown, shown
    assert "status" not in terminal.runs()[0]
    terminal.press_enter(run)
    desk.wait_until("the terminal to close after Enter", lambda: "status" in terminal.runs()[0])


def judged_in_xterm(program, main, body, client):
    """The same through the real xterm, judged by its windows and the log of its screen."""
    terminal = program.terminal
    screen = terminal.folder / "screen-xterm.txt"
    if client == "takes":
        main.wait("the form to be cleared", lambda: main.find(label="To:").text() == "")
        desk.wait_until("xterm to close by itself", lambda: not terminal.xterm_windows())
        assert "Press Enter" not in screen.read_text()
        assert not any(w.title == "Velk" for w in program.windows())
        return
    the_message_comes_back(program, main, body)
    (window,) = desk.wait_until("xterm to stay open", terminal.xterm_windows)
    desk.xdotool("windowactivate", "--sync", window)
    desk.key("Return")
    desk.wait_until("xterm to close after Enter", lambda: not terminal.xterm_windows())
    shown = screen.read_text()
    assert "[ERROR] Unable to connect" in shown and "Press Enter to close this window." in shown, \
        shown


def test_a_loud_client_leaves_velks_memory_flat(velk):
    program = velk(Settings(to=[]))
    (program.mixminion / "mode.txt").write_text(f"loud {LOUD_MEGABYTES}\n")
    main = program.main_window()
    body = send_message(program, main)
    # Printing takes a while on a busy machine; its end is in the stand-in's log.
    desk.wait_until("the loud client to end",
                    lambda: program.calls() or None, limit=max(desk.WAIT_LIMIT, 180))
    box = program.window("Velk").activate()
    said = box.texts()
    peak = peak_resident_kb(program.pid)
    assert peak < PEAK_LIMIT_KB, f"Velk's peak resident size was {peak} kB"
    joined = "\n".join(said)
    assert "[ERROR] Unable to connect" in joined, joined[:2000]
    assert "y" * 1000 in joined, joined[:2000]
    box.press("OK")
    main.wait("the body to hold the message again", lambda: body.text() == "meet at noon")


def test_a_send_the_client_only_queued_says_so_and_the_form_stays_cleared(velk):
    program = velk(Settings(to=[]))
    (program.mixminion / "mode.txt").write_text("leave-in-queue\n")
    main = program.main_window()
    body = send_message(program, main)
    program.wait_calls(1, "the send")
    box = program.window("Velk").activate()
    said = "\n".join(box.texts())
    assert ("The Mixminion client could not deliver the message now and kept it in its queue."
            in said), said
    assert "[INFO] Error while delivering packets; leaving 1/1 in queue" in said, said
    assert "Flush Queue in the Mixminion menu sends it later." in said, said
    box.press("OK")
    program.no_window("Velk")
    assert body.text() == ""
    assert main.find(label="To:").text() == ""


def test_a_box_that_comes_up_while_the_user_types_takes_none_of_the_keys(velk):
    program = velk(Settings(to=[]))
    (program.mixminion / "mode.txt").write_text("fail-when-told\n")
    main = program.main_window()
    for label, text in (("To:", TO), ("Subject", "plans"), (None, "meet at noon")):
        main.fill(label, text)
    main.press("Send Message")
    desk.wait_until("the client to be under way", (program.mixminion / "hanging").exists)
    body = main.fill(None, "the next message")  # Clear Form when Sending emptied the form
    (program.mixminion / "go").write_text("")
    # Typing on as the failure's question comes up: the keys of its first second, Return, a
    # space and both of its answer keys among them, answer nothing.
    boxes = lambda: desk.x_windows(program.pid, "Velk")
    desk.wait_until("the question to come up while the user types",
                    lambda: desk.key("space") or desk.active_window() in boxes())
    desk.key("Return", "space", "y", "alt+y", "n")
    box = program.window("Velk").activate()
    said = "\n".join(box.texts())
    assert "Put the message back in its place?" in said, said
    box.press("No")
    program.no_window("Velk")
    typed = body.text()
    assert typed.startswith("the next message") and "meet at noon" not in typed, typed
    assert "y" not in typed[len("the next message"):] and "n" not in typed[len("the next message"):]
