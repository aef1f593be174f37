"""A news post through a gateway whose domain the user set in the configuration dialog."""
import re

import desk
from program import Settings


def test_a_gateway_domain_typed_in_the_dialog_is_where_the_post_goes(velk):
    program = velk(Settings(to=[]))
    main = program.main_window()
    main.key("alt+h")
    main.key("Down", "Return")  # Using Velk, then Config
    dialog = program.window("Velk Configuration").activate()
    box = dialog.find(label="Gateway 1 (crossposts with =)")
    box.click()
    dialog.wait("the first gateway box to have the focus", box.focused)
    dialog.type("gw1.example.org")
    dialog.wait("the box to hold the domain", lambda: box.text() == "gw1.example.org")
    dialog.press("OK")
    update = program.window("Update").activate()
    update.key("Return")
    assert program.wait_exit() == 0
    assert (program.folder / "gateways.ini").read_bytes() == b"gw1.example.org\r\n\r\n\r\n\r\n"

    program.start()
    main = program.main_window()
    for label, text in (("Mail2News Gateway", "@gw1.example.org"), ("NewsGroup", "alt.test"),
                        ("Subject", "hello")):
        target = main.find(label=label)
        target.click()
        main.wait(f"{label} to have the focus", target.focused)
        main.key("ctrl+a")
        main.type(text)
        main.wait(f"{label} to hold what was typed", lambda: target.text() == text)
    body = main.body()
    body.click()
    main.wait("the body to have the focus", body.focused)
    main.type("a post")
    main.press("Send Message")
    (call,) = program.wait_calls(1, "the send")
    destination = call.args[call.args.index("-t") + 1]
    assert re.fullmatch(r"mail2news-\d{8}-alt\.test@gw1\.example\.org", destination), call.args


def test_a_megabyte_line_in_gateways_ini_is_quoted_short_in_a_box_on_the_screen(velk):
    program = velk(Settings(), start=False)
    line = "a" * (1024 * 1024) + ".example.org"
    (program.folder / "gateways.ini").write_bytes(line.encode() + b"\r\n")
    program.start()
    box = program.window("Configuration Alert").activate()
    width, height = (int(n) for n in desk.xdotool("getdisplaygeometry").split())
    for control in (desk.Control(box.node), box.find(name="OK", role="push button")):
        x, y, w, h = control.extents()
        assert 0 <= x and 0 <= y and x + w <= width and y + h <= height, (x, y, w, h)
    assert any(f'line 1 holds "{line[:80]}..."' in text for text in box.texts()), box.texts()
    box.press("OK")
    program.main_window()
