"""velk.exe under wine, as on Windows: the first start, a mail, a news post, Update Servers and
Inspect Queue through the batch capture, Create SURB, the configuration dialog's OK, and
File | Exit wiping the scratch files."""
import re
import subprocess

import desk
from program import MAIN_TITLE, Settings
from winprogram import windows_path

# Velk's scratch files in the Mixminion folder, the last message body among them.
SCRATCH_FILES = ["tmsg.txt", "tms1.txt", "velkout.txt", "tempfile.tmp", "dolist.bat"]
TO = "someone@example.org"
WAIT = "Waiting for DOS Job to finish"

# The main window's client area below its menu bar and some of its controls, in twips, as it
# opens at its design size.
MAIN_CLIENT = (10260, 8595)
TO_BOX = (3600, 405, 5655, 360)
CREATE_SURB = (6480, 2760, 855, 495)


def argument_after(call, option):
    return call.args[call.args.index(option) + 1]


def test_a_first_start_says_velk_ini_is_missing_then_shows_the_window(velk):
    program = velk(None)
    box = program.window("Configuration Alert")
    desk.key("Return")
    program.gone(box)
    program.window(MAIN_TITLE)
    assert not program.ini_path.exists()


def test_a_mail_is_handed_to_the_client(velk):
    program = velk(Settings())
    program.window(MAIN_TITLE)
    # The To box has the focus at start; Subject has its access key; Ctrl+Return sends.
    desk.type_text(TO)
    desk.key("alt+s")
    desk.type_text("from wine")
    desk.key("ctrl+Return")
    (call,) = program.wait_calls(1, "the send")
    assert call.args[0] == "send"
    assert argument_after(call, "-t") == TO
    assert "--subject=from wine" in call.args


def test_a_news_post_crossposts_through_a_gateway_of_gateways_ini(velk):
    program = velk(Settings(gateway="@gw2.example.org"), start=False)
    (program.folder / "gateways.ini").write_bytes(b"gw1.example.org\r\ngw2.example.org\r\n\r\n\r\n")
    program.start()
    program.window(MAIN_TITLE)
    # The To box has the focus at start; past its Add button comes the NewsGroup box.
    desk.key("Tab", "Tab")
    desk.type_text("alt.test,alt.privacy")
    desk.key("alt+s")
    desk.type_text("crossposted")
    desk.key("ctrl+Return")
    (call,) = program.wait_calls(1, "the post")
    assert call.args[0] == "send"
    assert re.fullmatch(r"mail2news-\d{8}-alt\.test\+alt\.privacy@gw2\.example\.org",
                        argument_after(call, "-t")), call.args
    assert "--subject=crossposted" in call.args


def test_update_servers_runs_the_client_through_the_batch(velk):
    program = velk(Settings())
    program.window(MAIN_TITLE)
    program.menu("alt+m", "Down", "Return")  # Mixminion, its second entry: Update Servers
    (call,) = program.wait_calls(1, "the update")
    assert call.args[0] == "update-servers"


def test_file_exit_saves_the_settings_and_wipes_the_scratch_files(velk):
    program = velk(Settings(to=[TO]))
    written = program.ini()
    program.window(MAIN_TITLE)
    program.ini_path.unlink()  # what is there after leaving is what Velk saved
    for name in SCRATCH_FILES:
        (program.mixminion / name).write_bytes(b"the last message\r\n")
    program.menu("alt+f", "x")
    assert program.wait_exit() == 0
    assert program.ini() == written
    assert [n for n in SCRATCH_FILES if (program.mixminion / n).exists()] == []


def test_inspect_queue_puts_the_report_in_the_body(velk):
    program = velk(Settings(), start=False)
    report = [b"Server frell: 2 packets (oldest 3 days)", b"Server nyx: 1 packet (oldest 1 day)"]
    (program.mixminion / "queue.txt").write_bytes(b"".join(line + b"\n" for line in report))
    program.start()
    program.window(MAIN_TITLE)
    program.menu("alt+m", "Down", "Down", "Return")  # past Update Servers and a line
    (call,) = program.wait_calls(1, "inspect-queue")
    assert call.args == ["inspect-queue"]
    # The wait box closes itself once the batch has ended, and the report is in the body then;
    # the body is read back through the message that a mail writes.
    desk.wait_until("the wait box to close", lambda: not subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", f"^{WAIT}$"],
        capture_output=True, timeout=30).stdout)
    main = program.window(MAIN_TITLE)
    program.click(main, TO_BOX, MAIN_CLIENT)
    desk.type_text(TO)
    desk.key("ctrl+Return")
    calls = program.wait_calls(2, "the send")
    assert calls[1].args[0] == "send"
    body = (program.mixminion / "tmsg.txt").read_bytes().split(b"\r\n")
    assert body[:2] == report, body


def test_create_surb_asks_everything_and_the_client_writes_the_file(velk):
    program = velk(Settings())
    main = program.window(MAIN_TITLE)
    program.click(main, CREATE_SURB, MAIN_CLIENT)
    for title, answer in (("SURB Filename", "mine"), ("SURB Address", "me@example.org"),
                          ("SURB Identity", "nym"), ("SURB Count", "2")):
        program.answer_prompt(title, answer)
    program.answer("SURB Summary")
    program.answer("SURB Lifetime")
    (call,) = program.wait_calls(1, "generate-surbs")
    surb = program.folder / "surbs" / "mine.srb"
    assert call.args == ["generate-surbs", "-D", "no", "-t", "me@example.org", "-o",
                         windows_path(surb), "-P", "*6", "--identity=nym", "-n", "2"]
    assert surb.read_text().count("BEGIN TYPE III REPLY BLOCK") == 2
    # The run in its console is watched: its wait box closes by itself once the run is over.
    desk.wait_until("the wait box to close", lambda: not subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", f"^{WAIT}$"],
        capture_output=True, timeout=30).stdout)


# The configuration dialog's client area and two of its controls, in twips.
CONFIG_CLIENT = (7035, 5250)
FIRST_SIG_LINE = (240, 3600, 6495, 285)
OK_BUTTON = (5640, 4800, 1215, 375)


def test_the_configuration_dialogs_ok_writes_its_files_and_wipes_the_scratch_files(velk):
    program = velk(Settings())
    program.window(MAIN_TITLE)
    for name in SCRATCH_FILES:
        (program.mixminion / name).write_bytes(b"the last message\r\n")
    program.menu("alt+h", "Down", "Return")  # Help, its second entry: Config
    dialog = program.window("Velk Configuration")
    program.click_menu(dialog, CONFIG_CLIENT, "Home", "Return")  # Options | quiet wipe, on
    program.click(dialog, FIRST_SIG_LINE, CONFIG_CLIENT)
    desk.type_text("-- from wine")
    program.until_shown("the box 'Update'", program.shown(),
                        lambda: program.click(dialog, OK_BUTTON, CONFIG_CLIENT))
    program.answer("Update")
    assert program.wait_exit() == 0
    assert program.ini() == Settings(quiet_wipe=False, siglines=("-- from wine", "", "")).text(
        windows_path(program.mixminion))
    assert (program.folder / "gateways.ini").read_bytes() == b"\r\n" * 4  # the build's own
    assert [n for n in SCRATCH_FILES if (program.mixminion / n).exists()] == []
