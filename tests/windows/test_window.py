"""velk.exe under wine, as on Windows: the first start, a mail, Update Servers through the
batch capture, and File | Exit wiping the scratch files."""
import desk
from program import MAIN_TITLE, Settings

# Velk's scratch files in the Mixminion folder, the last message body among them.
SCRATCH_FILES = ["tmsg.txt", "tms1.txt", "velkout.txt", "tempfile.tmp", "dolist.bat"]
TO = "someone@example.org"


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
