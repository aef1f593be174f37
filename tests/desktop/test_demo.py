"""The README's commands: scripts/demo.sh lays out the demo, starts it and shows what the
stand-in got; scripts/start.sh builds and starts a copy. Each runs in a folder of the case's
own (VELK_DEMO_DIR, VELK_RUN_DIR), so a developer's demo/ and run/ are never touched."""
import re
import subprocess
from pathlib import Path

import desk
from program import MAIN_TITLE, Program

ROOT = Path(__file__).resolve().parents[2]
FIRST_START = 180  # the scripts check the build before they start the program


class ScriptedProgram(Program):
    """Velk as one of the README's scripts starts it, in `folder`."""

    def __init__(self, folder, script, env):
        self.folder, self.mixminion, self.process = folder, folder / "mixminion", None
        self.script, self.env = script, env

    def start(self, *args, env=None):
        folder = self.folder
        folder.mkdir(parents=True, exist_ok=True)
        self.output = open(folder.parent / (folder.name + ".out"), "wb")
        self.process = subprocess.Popen(["bash", str(ROOT / "scripts" / self.script), *args],
                                        cwd=ROOT, env=self.env, stdout=self.output,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        return self


def scripted(tmp_path, script, variable):
    import os
    folder = tmp_path / script.replace(".sh", "")
    return ScriptedProgram(folder, script, dict(os.environ, **{variable: str(folder)}))


def test_the_demo_sends_through_the_stand_in_and_shows_its_log(tmp_path):
    demo = scripted(tmp_path, "demo.sh", "VELK_DEMO_DIR")
    try:
        demo.start()
        main = demo.window(MAIN_TITLE, limit=FIRST_START).activate()
        for label, text in (("To:", "someone@example.org"), ("Subject", "demo"),
                            (None, "from the demo")):
            main.fill(label, text)
        main.press("Send Message")
        (call,) = demo.wait_calls(1, "the demo's send")
        assert call.args[call.args.index("-t") + 1] == "someone@example.org"

        # A news post goes out at once through the demo's own gateways.
        to = main.find(label="To:")
        to.click()
        main.wait("To to have the focus", to.focused)
        main.key("ctrl+a", "BackSpace")
        main.wait("To to be empty", lambda: to.text() == "")
        for label, text in (("Mail2News Gateway", "@news1.example.org"),
                            ("NewsGroup", "alt.test"), ("Subject", "demo post"),
                            (None, "posted from the demo")):
            main.fill(label, text)
        main.press("Send Message")
        _, post = demo.wait_calls(2, "the demo's news post")
        destination = post.args[post.args.index("-t") + 1]
        assert re.fullmatch(r"mail2news-\d{8}-alt\.test@news1\.example\.org", destination)
    finally:
        demo.stop()
    log = subprocess.run(["bash", str(ROOT / "scripts" / "demo.sh"), "log"], cwd=ROOT,
                         env=demo.env, capture_output=True, text=True, timeout=60)
    assert log.returncode == 0
    assert "Call 1:" in log.stdout and "arg  someone@example.org" in log.stdout, log.stdout
    assert "  the message begins:\n    | from the demo" in log.stdout, log.stdout
    assert "    | posted from the demo" in log.stdout, log.stdout
    assert demo.ini().splitlines()[0] == str(demo.mixminion).encode()


def test_start_builds_and_starts_a_copy_in_its_run_folder(tmp_path):
    copy = scripted(tmp_path, "start.sh", "VELK_RUN_DIR")
    try:
        copy.start()
        # A first start: no velk.ini yet, so Velk says so before its window shows.
        alert = copy.window("Configuration Alert", limit=FIRST_START).activate()
        alert.press("OK")
        main = copy.window(MAIN_TITLE).activate()
        main.menu("File", "Exit")
        assert copy.wait_exit() == 0
    finally:
        copy.stop()
    assert (copy.folder / "velk").is_file()
