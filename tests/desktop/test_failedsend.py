"""A send the client refuses gives the message back: the box says so, the form holds it again.
One the client only queued says so and leaves the form cleared. A client that prints without
end costs Velk no memory."""
from pathlib import Path

import desk
from program import Settings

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


def test_a_failed_send_gives_the_message_back(velk):
    program = velk(Settings(to=[]))
    (program.mixminion / "mode.txt").write_text("fail-loudly\n")
    main = program.main_window()
    body = send_message(program, main)
    program.wait_calls(1, "the send")
    box = program.window("Velk").activate()
    said = "\n".join(box.texts())
    assert "The Mixminion client did not take the message." in said, said
    assert "[ERROR] Unable to connect" in said, said
    assert "The message is back in the form." in said, said
    box.press("OK")
    main.wait("the body to hold the message again", lambda: body.text() == "meet at noon")
    assert main.find(label="To:").text() == TO
    assert main.find(label="Subject").text() == "plans"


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
