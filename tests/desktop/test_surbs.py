"""Reply blocks: Create SURB through all its prompts, a send that uses one and includes
another, Decode SURB Msg, and Reply To Clipboard from a copied message."""
import os

import pytest

import desk
from program import Settings

WAIT = "Waiting for DOS Job to finish"
BLOCK = ("-----BEGIN TYPE III REPLY BLOCK-----\nVersion: 0.2\n\n{}\n"
         "-----END TYPE III REPLY BLOCK-----\n")


def shown_in_the_terminal_or_told_unseen(program):
    """A run meant to be seen opens the terminal, or, with none, the box that says so."""
    if program.terminal.mode is None:
        program.answer_no_terminal()
    else:
        program.terminal.wait_runs(1, "the client's terminal")


TERMINALS = pytest.mark.parametrize("terminal", ["passes", None], ids=["terminal", "none"])


@TERMINALS
def test_create_surb_asks_everything_and_the_client_writes_the_file(velk, terminal):
    program = velk(Settings(), terminal=terminal)
    main = program.main_window()
    main.press("Create SURB")
    for title, answer in (("SURB Filename", "mine"), ("SURB Address", "me@example.org"),
                          ("SURB Identity", "nym"), ("SURB Count", "2")):
        program.answer_prompt(title, answer)
    surb = program.folder / "surbs" / "mine.srb"
    summary = program.answer_box("SURB Summary")
    assert summary[-1] == (f"This surb will be stored in {surb}\nThe Identity is: nym\n"
                           "It's destination address is:me@example.org\n"
                           "The path will be: 6 Random hops, \n"
                           "There will be 2 Reply blocks generated.")
    program.answer_box("SURB Lifetime")
    (call,) = program.wait_calls(1, "generate-surbs")
    assert call.args == ["generate-surbs", "-D", "no", "-t", "me@example.org", "-o", str(surb),
                         "-P", "*6", "--identity=nym", "-n", "2"]
    assert surb.read_text().count("BEGIN TYPE III REPLY BLOCK") == 2
    shown_in_the_terminal_or_told_unseen(program)
    # Its wait box closes by itself once the run is over.
    program.no_window(WAIT)


def pick(main, box_caption, name):
    """Ticks the box, Tabs into the list after it and picks `name` by typing it (the list's
    entries are not on the accessibility bus, so the keyboard finds them)."""
    box = main.find(name=box_caption, role="check box")
    box.click()
    main.wait(f"{box_caption} to be ticked", lambda: box.has(desk.STATE.STATE_CHECKED))
    main.key("Tab")
    main.wait(f"the focus to leave {box_caption}", lambda: not box.focused())
    main.type(name)


def test_a_send_through_one_surb_that_includes_another(velk):
    program = velk(Settings(), start=False)
    surbs = program.folder / "surbs"
    surbs.mkdir()
    (surbs / "reply.srb").write_text(BLOCK.format("cmVwbHk="))
    (surbs / "include.srb").write_text(BLOCK.format("aW5jbHVkZQ=="))
    program.start()
    main = program.main_window()
    pick(main, "SURB Reply", "reply.srb")
    pick(main, "Include SURB", "include.srb")
    main.fill("Subject", "through a surb")
    main.fill(None, "the body")
    main.press("Send Message")
    reminder = program.answer_box("Velk")
    assert reminder[-1] == ("Once this message is successfully sent\n"
                            "You should delete the SURB file: include.srb")
    (call,) = program.wait_calls(1, "the send")
    assert call.args[call.args.index("-R") + 1] == str(surbs / "reply.srb")
    assert "-t" not in call.args
    message = (program.mixminion / call.args[call.args.index("-i") + 1]).read_text()
    assert "aW5jbHVkZQ==" in message and "cmVwbHk=" not in message


NOBODY = 65534


@pytest.mark.skipif(os.geteuid() != 0, reason="only root can put another user's files there")
def test_reply_blocks_of_another_user_in_a_shared_surbs_folder(velk):
    """In a surbs folder that all may add names to, another user's mine.srb, open to all, never
    gets the blocks that Create SURB makes, and a name that stands for another user's file by
    the time of Send is refused, not included."""
    program = velk(Settings(), start=False)
    surbs = program.folder / "surbs"
    surbs.mkdir()
    surbs.chmod(0o1777)
    (surbs / "swap.srb").write_text(BLOCK.format("b3du"))

    def plant(name):
        path = surbs / name
        path.write_text(BLOCK.format("dGhlaXJz"))
        os.chown(path, NOBODY, NOBODY)
        path.chmod(0o666)
        return path

    plant("mine.srb")
    program.start()
    main = program.main_window()
    main.press("Create SURB")
    for title, answer in (("SURB Filename", "mine"), ("SURB Address", "me@example.org"),
                          ("SURB Identity", "nym"), ("SURB Count", "2")):
        program.answer_prompt(title, answer)
    program.answer_box("SURB Summary")
    program.answer_box("SURB Lifetime")
    program.wait_calls(1, "generate-surbs")
    shown_in_the_terminal_or_told_unseen(program)
    # Its wait box closes by itself once the run is over.
    program.no_window(WAIT)
    mine = surbs / "mine.srb"
    assert mine.stat().st_uid == os.geteuid()
    assert mine.read_text().count("BEGIN TYPE III REPLY BLOCK") == 2
    assert "dGhlaXJz" not in mine.read_text()

    pick(main, "Include SURB", "swap.srb")
    plant("planted.tmp").rename(surbs / "swap.srb")
    main.fill("To:", "bob@example.org")
    main.fill(None, "the body")
    main.press("Send Message")
    refusal = program.answer_box("Velk")
    assert refusal[-1].startswith(f"The SURB file {surbs / 'swap.srb'} is not your own"), refusal
    assert len(program.calls()) == 1  # only generate-surbs: nothing was sent


@TERMINALS
def test_decode_adds_the_decoded_reply_to_the_body(velk, clipboard, terminal):
    program = velk(Settings(), terminal=terminal)
    main = program.main_window()
    clipboard("-----BEGIN TYPE III ANONYMOUS MESSAGE-----\nMessage-type: plaintext\n\n"
              "the answer came back\n-----END TYPE III ANONYMOUS MESSAGE-----\n")
    main.press("Decode SURB Msg")
    (call,) = program.wait_calls(1, "decode")
    assert call.args == ["decode", "-i", "tms1.txt", "-o", "velkout.txt"]
    shown_in_the_terminal_or_told_unseen(program)
    body = main.body()
    main.wait("the decoded text in the body", lambda: "the answer came back" in body.text())
    # Its wait box ("Click OK when the Mixminion client's run is done") closed by itself.
    program.no_window("Velk")
    assert not (program.mixminion / "tms1.txt").exists()
    assert not (program.mixminion / "velkout.txt").exists()


def test_reply_to_clipboard_fills_the_form_from_a_copied_message(velk, clipboard):
    program = velk(Settings())
    main = program.main_window()
    clipboard("From: Alice <alice@example.org>\nSubject: lunch\n"
              "Message-ID: <1@example.org>\n\nshall we?\nThe usual place at noon, unless it rains;"
              " then the other one.\n")
    main.press("Reply To Clipboard")
    subject = main.find(label="Subject")
    main.wait("the reply's subject", lambda: subject.text() == "Re: lunch")
    assert main.find(label="To:").text() == "alice@example.org"
    assert main.find(label="References").text() == "<1@example.org>"
    body = main.body().text().replace("\r", "")
    assert body.startswith("In <1@example.org> Alice <alice@example.org> wrote:\n>shall we?\n>The usual place")
    assert not (program.mixminion / "tms1.txt").exists()


def test_a_reply_block_picked_then_unticked_sends_to_the_address_shown(velk):
    program = velk(Settings(), start=False)
    surbs = program.folder / "surbs"
    surbs.mkdir()
    (surbs / "carol.srb").write_text(BLOCK.format("Y2Fyb2w="))
    program.start()
    main = program.main_window()
    pick(main, "SURB Reply", "carol.srb")
    surb_reply = main.find(name="SURB Reply", role="check box")
    surb_reply.click()
    main.wait("SURB Reply to be unticked", lambda: not surb_reply.has(desk.STATE.STATE_CHECKED))
    main.fill("To:", "alice@example.org")
    main.fill(None, "for alice")
    main.press("Send Message")
    (call,) = program.wait_calls(1, "the send")
    assert call.args[call.args.index("-t") + 1] == "alice@example.org"
    assert "-R" not in call.args


def test_the_reply_list_highlights_only_the_choice_after_a_send_and_a_delete(velk):
    program = velk(Settings(), start=False)
    surbs = program.folder / "surbs"
    surbs.mkdir()
    for name in ("surb1.srb", "surb2.srb"):
        (surbs / name).write_text(BLOCK.format("c3VyYg=="))
    program.start()
    main = program.main_window()
    replies = main.find(name="SURB files to reply with", role="list")
    highlighted = lambda: [c.name for c in replies.selected()]
    pick(main, "SURB Reply", "surb2.srb")
    main.wait("surb2.srb to be highlighted", lambda: highlighted() == ["surb2.srb"])
    main.fill("Subject", "through surb2")
    main.fill(None, "the body")
    main.press("Send Message")
    (call,) = program.wait_calls(1, "the send")
    assert call.args[call.args.index("-R") + 1] == str(surbs / "surb2.srb")
    # Clear Form when Sending took the choice away, and the highlight with it.
    main.wait("no name to be highlighted after the send", lambda: highlighted() == [])

    pick(main, "SURB Reply", "surb1.srb")
    main.wait("surb1.srb to be highlighted", lambda: highlighted() == ["surb1.srb"])
    main.press("Delete SURBFILE")
    program.answer_box("Confirm SURBfile Delete", "No")
    program.answer_box("Velk")  # SURBfile Delete Canceled
    main = program.main_window()
    main.wait("no name to be highlighted after the delete", lambda: highlighted() == [])
    assert (surbs / "surb1.srb").exists()
