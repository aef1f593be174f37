"""Sending: a mail over chosen hops, a news post through a gateway with a crosspost, a held
Ctrl+Return, a paste of several lines into a box of one line, and a send from a Mixminion folder
whose name is not UTF-8."""
import os
import re
import time
from pathlib import Path

import pytest

import desk
from program import Settings

TO = "someone@example.org"


def argument_after(call, option):
    return call.args[call.args.index(option) + 1]


def test_a_mail_goes_over_the_chosen_hops(velk):
    program = velk(Settings(firsthops=["Auto", "frell"], lasthops=["Auto", "cassandra"]))
    main = program.main_window()
    for label, text in (("To:", TO), ("First Hop Select", "frell"),
                        ("Last Hop Select", "cassandra"), ("Number of Hops", "4"),
                        ("Subject", "hops"), (None, "over four hops")):
        main.fill(label, text)
    main.press("Send Message")
    (call,) = program.wait_calls(1, "the send")
    assert call.args[0] == "send"
    assert argument_after(call, "-t") == TO
    assert argument_after(call, "-P") == "frell,*2,cassandra"
    message = (program.mixminion / argument_after(call, "-i")).read_bytes()
    assert b"over four hops" in message


def test_a_news_post_crossposts_through_the_second_gateway(velk):
    program = velk(Settings(), start=False)
    (program.folder / "gateways.ini").write_bytes(b"gw1.example.org\r\ngw2.example.org\r\n\r\n\r\n")
    program.start()
    main = program.main_window()
    for label, text in (("Mail2News Gateway", "@gw2.example.org"),
                        ("NewsGroup", "alt.test,alt.privacy"), ("Subject", "crossposted"),
                        (None, "a post")):
        main.fill(label, text)
    main.press("Send Message")
    (call,) = program.wait_calls(1, "the post")
    assert re.fullmatch(r"mail2news-\d{8}-alt\.test\+alt\.privacy@gw2\.example\.org",
                        argument_after(call, "-t")), call.args


def test_ctrl_return_held_down_sends_once(velk):
    program = velk(Settings())
    main = program.main_window()
    # The form stays after a send, so every repeat taken for a send would send it again.
    clear = main.find(name="Clear Form when Sending", role="check box")
    clear.click()
    main.wait("Clear Form when Sending to be off", lambda: not clear.has(
        desk.STATE.STATE_CHECKED))
    for label, text in (("To:", TO), ("Subject", "held"), (None, "once")):
        main.fill(label, text)
    # Held down past the keyboard's repeat delay, so the X server repeats it.
    desk.xdotool("keydown", "ctrl+Return")
    time.sleep(1.5)  # the holding is the input here; what follows waits on the client's log
    desk.xdotool("keyup", "Return")
    desk.xdotool("keyup", "ctrl")
    program.wait_calls(1, "the send")
    # A later send of its own: any repeat taken for a send would have come before it.
    main.fill("Subject", "second")
    main.press("Send Message")
    calls = program.wait_calls(2, "the second send")
    assert [[a for a in c.args if a.startswith("--subject=")] for c in calls] == \
        [["--subject=held"], ["--subject=second"]]


SINGLE_LINE_BOXES = ["To:", "From", "NewsGroup", "Subject", "References", "First Hop Select",
                     "Last Hop Select", "Number of Hops", "Mail2News Gateway"]


@pytest.mark.parametrize("label", SINGLE_LINE_BOXES)
def test_a_paste_of_several_lines_stays_on_one_line(velk, clipboard, label):
    program = velk(Settings())
    main = program.main_window()
    clipboard("first\nsecond\r\nthird")
    box = main.find(label=label)
    box.click()
    main.wait(f"{label} to have the focus", box.focused)
    main.key("ctrl+a", "ctrl+v")
    text = main.wait(f"{label} to take the paste", lambda: box.text() if "first" in box.text()
                     else None)
    assert "\n" not in text and "\r" not in text, repr(text)


def test_a_mixminion_folder_named_in_latin_1_sends_through_its_client(velk):
    program = velk(Settings(), start=False)
    # "Mix" e-acute in Latin-1, as a folder made on an older system is named.
    folder = os.fsencode(program.folder) + b"/Mix\xe9"
    os.rename(os.fsencode(program.mixminion), folder)
    program.mixminion = Path(os.fsdecode(folder))
    program.ini_path.write_bytes(
        Settings().text("FOLDER").replace(b"FOLDER", folder, 1))
    program.start()
    main = program.main_window()
    for label, text in (("To:", TO), ("Subject", "latin"), (None, "from a Latin-1 folder")):
        main.fill(label, text)
    main.press("Send Message")
    (call,) = program.wait_calls(1, "the send")
    assert os.fsencode(call.cwd) == folder
    assert os.fsencode(argument_after(call, "-i")) == folder + b"/tmsg.txt"
    assert b"from a Latin-1 folder" in (program.mixminion / "tmsg.txt").read_bytes()


def test_return_at_the_address_error_removes_neither_entry(velk):
    program = velk(Settings(), start=False)
    (program.folder / "gateways.ini").write_bytes(b"gw1.example.org\r\n\r\n\r\n\r\n")
    program.start()
    main = program.main_window()
    for label, text in (("To:", TO), ("NewsGroup", "alt.test"),
                        ("Mail2News Gateway", "@gw1.example.org"), ("Subject", "private"),
                        (None, "for one reader")):
        main.fill(label, text)
    main.press("Send Message")
    box = program.window("Address Error").activate()
    box.key("Return")
    program.no_window("Address Error")
    main = program.main_window()
    assert main.find(label="To:").text() == TO
    assert main.find(label="NewsGroup").text() == "alt.test"
    main.press("Send Message")
    program.answer_box("Address Error", "No")
    (call,) = program.wait_calls(1, "the send")  # one: Return sent nothing
    assert argument_after(call, "-t") == TO
