"""A long message and the packets it needs: the client counts them before the send, and a
message of several packets goes only through an exit server that reassembles fragments."""
import base64
import random

import desk
from program import Settings

TO = "someone@example.org"
# The listing of an earlier Update Servers, kept beside velk.ini: moria cannot reassemble.
LISTING = b"frell:mbox smtp relay frag\nmoria:smtp relay\n"


def argument_after(call, option):
    return call.args[call.args.index(option) + 1]


def random_text(size):
    """Random letters in lines of 76, as a long text that hardly compresses."""
    letters = base64.b64encode(random.Random(31).randbytes(size * 3 // 4 + 3)).decode()[:size]
    return "\n".join(letters[i:i + 76] for i in range(0, len(letters), 76))


def paste_into_body(main, clipboard, text):
    clipboard(text)
    body = main.body()
    body.click()
    main.wait("the body to have the focus", body.focused)
    main.key("ctrl+a", "ctrl+v")
    last = text.splitlines()[-1]
    main.wait("the body to hold the paste", lambda: body.text().rstrip().endswith(last))


def long_message(velk, clipboard):
    program = velk(Settings(lasthops=["Auto", "frell", "moria"], lasthop="moria"), start=False)
    (program.folder / "servers.ini").write_bytes(LISTING)
    program.start()
    main = program.main_window()
    for label, text in (("To:", TO), ("Subject", "long")):
        main.fill(label, text)
    text = random_text(90 * 1024)
    paste_into_body(main, clipboard, text)
    return program, main, text


def test_a_long_message_goes_only_through_an_exit_that_reassembles_it(velk, clipboard):
    program, main, text = long_message(velk, clipboard)
    main.press("Send Message")
    said = program.answer_box("Velk")
    assert said == ["The message needs 4 packets, so it can only leave through an exit server "
                    "that reassembles fragments (frag) and delivers by smtp; the exit server "
                    "moria does not reassemble them (it offers smtp relay).\n\nServers of the "
                    "last server list that do: frell.\n\nNothing was sent."], said
    assert [c.args[0] for c in program.calls()] == ["count-packets"]
    assert not (program.mixminion / "tmsg.txt").exists()
    assert not (program.mixminion / "tcount.txt").exists()

    main = program.main_window()
    main.fill("Last Hop Select", "frell")
    main.press("Send Message")
    calls = program.wait_calls(3, "the count and the send")
    assert [c.args[0] for c in calls] == ["count-packets", "count-packets", "send"]
    assert argument_after(calls[2], "-P") == "*5,frell"
    sent = (program.mixminion / "tmsg.txt").read_bytes()
    assert text.splitlines()[-1].encode() + b"\r\n" in sent
    assert not (program.mixminion / "tcount.txt").exists()


def test_the_debug_preview_shows_the_count_below_the_command_line(velk, clipboard):
    program, main, _ = long_message(velk, clipboard)
    main.fill("Last Hop Select", "frell")
    debug = main.find(name="Debug", role="check box")
    debug.click()
    main.wait("Debug to be ticked", lambda: debug.has(desk.STATE.STATE_CHECKED))
    main.press("Send Message")
    said = program.answer_box("Command line Preview", "Cancel")
    assert said[-1].endswith('-P "*5,frell"\n\nVelk: the client counts 4 packets for this '
                             'message.'), said
    assert [c.args[0] for c in program.calls()] == ["count-packets"]
    assert not (program.mixminion / "tmsg.txt").exists()
