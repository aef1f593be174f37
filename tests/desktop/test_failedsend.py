"""A send the client refuses gives the message back: the box says so, the form holds it again."""
from program import Settings

TO = "bob@example.org"


def test_a_failed_send_gives_the_message_back(velk):
    program = velk(Settings(to=[]))
    (program.mixminion / "mode.txt").write_text("fail-loudly\n")
    main = program.main_window()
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
