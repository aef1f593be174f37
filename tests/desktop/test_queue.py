"""The Mixminion menu's queue entries and Update Servers, each a call of the client."""
import pytest

import desk
from program import Settings

def test_inspect_queue_shows_the_report_in_the_body(velk):
    program = velk(Settings(), start=False)
    (program.mixminion / "queue.txt").write_bytes(
        b"Server frell: 2 packets (oldest 3 days)\nServer nyx: 1 packet (oldest 1 day)\n")
    program.start()
    main = program.main_window()
    main.menu("Mixminion", "Inspect Queue")
    (call,) = program.wait_calls(1, "inspect-queue")
    assert call.args == ["inspect-queue"]
    # The wait box closes itself once the batch has ended: nothing to answer.
    body = main.body()
    main.wait("the report in the body", lambda: "oldest 1 day)" in body.text())
    lines = body.text().replace("\r", "").splitlines()
    assert lines[:2] == ["Server frell: 2 packets (oldest 3 days)",
                         "Server nyx: 1 packet (oldest 1 day)"], lines


def test_inspect_queue_goes_on_when_the_wipe_of_a_stale_capture_is_declined(velk):
    program = velk(Settings(quiet_wipe=False), start=False)
    (program.mixminion / "queue.txt").write_bytes(b"Server frell: 2 packets (oldest 3 days)\n")
    program.start()
    main = program.main_window()
    # Left after start-up, which wipes what a killed run left.
    (program.mixminion / "tempfile.tmp").write_bytes(b"what an earlier run captured\r\n")
    main.menu("Mixminion", "Inspect Queue")
    # The stale capture, then the two scratch files after the run: each kept from the wipe.
    # Each box once the last has gone: the one just answered may still be on the screen.
    for name in ("tempfile.tmp", "dolist.bat", "tempfile.tmp"):
        question = f"File selected is {name}\n\nSure to wipe??"
        box = program.window("Velk").activate()
        texts = box.texts()
        assert question in "\n".join(texts), texts
        box.press("No")
        desk.wait_until(f"the question about {name} to go", lambda: not box.showing())
    (call,) = program.wait_calls(1, "inspect-queue")
    body = main.body()
    main.wait("the report in the body", lambda: "oldest 3 days)" in body.text())
    assert "earlier run" not in body.text()


# Each queue entry, the answers to its boxes (a button, or text for a prompt), and what the
# client gets.
QUEUE = [
    ("Flush Queue", [("Flush Unsent Packets", "Yes")], ["flush"]),
    ("Flush Queue", [("Flush Unsent Packets", "No"), ("Enter Server", "=frell")],
     ["flush", "frell"]),
    ("Clean Queue", [("Delete Unsent Packets", "Yes")], ["clean-queue", "-d", "60"]),
    ("Clean Queue", [("Delete Unsent Packets", "No"), ("Delete Unsent Packets", "="),
                     ("Packet Age", "=30")], ["clean-queue", "-d", "30"]),
    ("Create Dummy Packet", [], ["send", "-D", "no", "-t", "drop", "-P", "*6"]),
]


@pytest.mark.parametrize("entry,answers,expected", QUEUE,
                         ids=["flush-all", "flush-one", "clean-60", "clean-asked", "dummy"])
def test_a_queue_entry_calls_the_client(velk, entry, answers, expected):
    program = velk(Settings())
    main = program.main_window()
    main.menu("Mixminion", entry)
    for title, answer in answers:
        if answer.startswith("="):
            program.answer_prompt(title, answer[1:])
        else:
            program.answer_box(title, answer)
    (call,) = program.wait_calls(1, entry)
    assert call.args == expected
    assert call.cwd == str(program.mixminion)


@pytest.mark.parametrize("terminal", ["passes", None], ids=["terminal", "none"])
@pytest.mark.parametrize("entry,title", [("Flush Queue", "Flush Unsent Packets"),
                                         ("Clean Queue", "Delete Unsent Packets")],
                         ids=["flush", "clean"])
def test_a_failed_queue_command_is_told_with_the_clients_last_lines(velk, entry, title,
                                                                     terminal):
    program = velk(Settings(), terminal=terminal)
    (program.mixminion / "mode.txt").write_text("fail-loudly\n")  # an error line, exit 0
    main = program.main_window()
    main.menu("Mixminion", entry)
    program.answer_box(title, "Yes")
    if terminal is None:
        program.answer_no_terminal()
    program.wait_calls(1, entry)
    box = program.window("Velk").activate()
    said = "\n".join(box.texts())
    assert f"{entry}: the Mixminion client reported a failure." in said, said
    assert "[ERROR] Unable to connect" in said, said
    box.press("OK")
    if terminal is None:
        return
    (run,) = program.terminal.wait_runs(1)
    desk.wait_until("the terminal to ask for Enter",
                    lambda: "Press Enter to close this window." in program.terminal.screen(run))
    assert "status" not in program.terminal.runs()[0]
    program.terminal.press_enter(run)
    desk.wait_until("the terminal to close after Enter",
                    lambda: "status" in program.terminal.runs()[0])


def test_clean_queue_for_one_server_says_the_client_cannot_and_runs_nothing(velk):
    program = velk(Settings())
    main = program.main_window()
    main.menu("Mixminion", "Clean Queue")
    program.answer_box("Delete Unsent Packets", "No")
    program.answer_prompt("Delete Unsent Packets", "frell")
    said = program.answer_box("Delete Unsent Packets")
    assert any(t.startswith("The Mixminion client cleans the queue of all servers at once")
               for t in said), said
    # What Flush Queue with Yes calls comes first in the log: nothing came before it.
    main.menu("Mixminion", "Flush Queue")
    program.answer_box("Flush Unsent Packets", "Yes")
    (call,) = program.wait_calls(1, "flush")
    assert call.args == ["flush"]


def test_update_servers_fills_the_hop_lists_from_the_servers_capabilities(velk):
    program = velk(Settings())
    main = program.main_window()
    main.press("Update Servers")  # one click: the wait box closes itself
    calls = program.wait_calls(2, "update-servers and list-servers")
    assert [c.args for c in calls] == [["update-servers"],
                                       ["list-servers", "-D", "no", "-F", "caps", "-r"]]
    first_hops = ["Auto", "cassandra", "frell", "moria", "nyx"]  # relays
    last_hops = ["Auto", "frell", "moria", "thorn"]  # those that deliver by smtp
    # The lists are what velk.ini keeps of them (their entries are not refreshed on the
    # accessibility bus when they are replaced).
    main.menu("File", "Exit")
    assert program.wait_exit() == 0
    assert program.ini() == Settings(firsthops=first_hops, lasthops=last_hops).text(
        str(program.mixminion))


def test_a_failed_update_servers_keeps_the_hop_lists_and_choices(velk):
    chosen = Settings(firsthops=["Auto", "nyx"], firsthop="nyx", lasthops=["Auto", "thorn"],
                      lasthop="thorn")
    program = velk(chosen)
    (program.mixminion / "mode.txt").write_text("fail-loudly\n")
    main = program.main_window()
    main.press("Update Servers")
    program.wait_calls(2, "update-servers and list-servers")
    said = "\n".join(program.answer_box("Velk"))
    assert "Update Servers: the Mixminion client reported a failure." in said, said
    assert "[ERROR] Unable to connect" in said, said
    main.wait("the first hop to stay chosen", lambda: main.find(label="First Hop Select").text() == "nyx")
    main.menu("File", "Exit")
    assert program.wait_exit() == 0
    assert program.ini() == chosen.text(str(program.mixminion))


def test_a_send_stops_where_no_exit_of_the_last_listing_delivers_it(velk):
    # The listing of an earlier Update Servers, kept beside velk.ini: thorn delivers by smtp
    # only, so an mbox: address through it would be refused by the client after the send.
    program = velk(Settings(to=[], lasthops=["Auto", "frell", "thorn"], lasthop="thorn"),
                   start=False)
    (program.folder / "servers.ini").write_bytes(b"frell:mbox smtp relay frag\nthorn:smtp\n")
    program.start()
    main = program.main_window()
    for label, text in (("To:", "mbox:alice"), (None, "to a mailbox")):
        main.fill(label, text)
    main.press("Send Message")
    said = program.answer_box("Velk")
    assert said == ["The message is to be delivered by mbox, which the exit server thorn does "
                    "not offer (it offers smtp).\n\nServers of the last server list that do: "
                    "frell.\n\nNothing was sent."], said
    assert program.calls() == []
    assert not (program.mixminion / "tmsg.txt").exists()
