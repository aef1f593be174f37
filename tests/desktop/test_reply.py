"""Reply To Clipboard on copies far larger than a mail: lines of a megabyte, and a clipboard
of tens of megabytes."""
from pathlib import Path

from program import Settings

HEADER = ("From: Alice <alice@example.org>\nSubject: long lines\n"
          "Message-ID: <long@example.org>\n\n")
MIB = 1024 * 1024


def status_kib(pid, field):
    """A memory figure of the process (VmHWM, VmRSS) from /proc, in KiB."""
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    raise LookupError(field)


def send_and_check_quoted(program, main, lines):
    """Sends the reply and checks that the client got `lines` (the copy's body) quoted."""
    main.press("Send Message")
    program.wait_calls(1, "the send")
    sent = (program.mixminion / "tmsg.txt").read_bytes()
    # The send ends the body with a line break of its own.
    expected = (b"In <long@example.org> Alice <alice@example.org> wrote:\r\n"
                + b"".join(b">" + line.encode() + b"\r\n" for line in lines) + b">\r\n\r\n")
    same = sent == expected  # not compared in the assert, which would print megabytes
    assert same, next((f"first difference at byte {i}" for i, (a, b) in
                       enumerate(zip(sent, expected)) if a != b), f"{len(sent)} bytes sent")


def test_a_reply_to_lines_of_a_megabyte_comes_and_the_window_answers(velk, clipboard):
    program = velk(Settings())
    main = program.main_window()
    lines = ["x" * MIB, "y" * MIB]
    clipboard(HEADER + "\n".join(lines) + "\n")
    main.press("Reply To Clipboard")
    subject = main.find(label="Subject")
    main.wait("the reply's subject", lambda: subject.text() == "Re: long lines")
    # Keys typed now reach a box: the body's layout does not hold the window.
    main.fill("References", "<typed@example.org>")
    send_and_check_quoted(program, main, lines)


def test_a_clipboard_over_32_mib_is_refused_before_the_form_is_touched(velk, clipboard):
    program = velk(Settings())
    main = program.main_window()
    main.fill("Subject", "kept")
    line = "The quick brown fox jumps over the lazy dog, again and again, line after line.\n"
    copy = (HEADER + line * (52 * MIB // len(line))).encode()
    clipboard(copy)
    before = status_kib(program.pid, "VmHWM")
    main.press("Reply To Clipboard")
    texts = program.answer_box("Velk")
    assert texts[-1].startswith(f"The Clipboard holds {len(copy)} bytes of data."), texts
    assert main.find(label="Subject").text() == "kept"
    assert not (program.mixminion / "tms1.txt").exists()
    # Taking the copy from the X clipboard holds it, for a moment, as the bytes that came (in a
    # buffer grown as they came), as UTF-16 text and as Velk's own: some four times its size.
    # Nothing past that may grow with it, and it is all given back once the box is answered.
    size_kib = len(copy) // 1024
    assert status_kib(program.pid, "VmHWM") - before < 5 * size_kib
    main.wait("the copy's memory to be given back",
              lambda: status_kib(program.pid, "VmRSS") < before + size_kib // 2)


def test_a_reply_to_a_copy_just_under_the_limit_comes_within_its_memory_bound(velk, clipboard):
    program = velk(Settings())
    main = program.main_window()
    line = "The quick brown fox jumps over the lazy dog, again and again, line after line."
    lines = [line] * (24 * MIB // (len(line) + 1))
    copy = (HEADER + "".join(text + "\n" for text in lines)).encode()
    clipboard(copy)
    before = status_kib(program.pid, "VmRSS")
    main.press("Reply To Clipboard")
    subject = main.find(label="Subject")
    main.wait("the reply's subject", lambda: subject.text() == "Re: long lines")
    main.fill("References", "<typed@example.org>")
    # Velk holds the body three times (the model's two forms of it and the copy the window
    # compares them with); the editor its text as UTF-16 with room to grow (2.7 times the copy),
    # its pieces and lines (2.7 times) and a layout for each of its 300,000 lines (4 times):
    # 12.6 times the copy in all, none of it given back while the reply stands, and the copies
    # on the way there gone before the editor is filled. Nothing past that may grow with it.
    size_kib = len(copy) // 1024
    peak, kept = (status_kib(program.pid, field) - before for field in ("VmHWM", "VmRSS"))
    assert peak < 14 * size_kib, f"peak {peak / size_kib:.1f} times the copy"
    assert kept < 14 * size_kib, f"kept {kept / size_kib:.1f} times the copy"
    send_and_check_quoted(program, main, lines)
