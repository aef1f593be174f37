"""The main window resized and maximised; Help, About and System Info; Tab round the window."""
import os
import subprocess

import pytest

import desk
from program import MAIN_TITLE, Settings


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def frame(main):
    return desk.Control(main.node).extents()


def resize(main):
    desk.xdotool("windowsize", "--sync", str(main.x_window()), "1100", "900")


def maximise(main):
    subprocess.run(["wmctrl", "-i", "-r", str(main.x_window()), "-b",
                    "add,maximized_vert,maximized_horz"], check=True, timeout=30)


@pytest.mark.parametrize("change", [resize, maximise], ids=["resize", "maximise"])
def test_the_body_and_the_bottom_row_follow_the_window(velk, change):
    program = velk(Settings())
    main = program.main_window()
    before = frame(main)
    body_before = main.body().extents()
    change(main)
    main.wait("the window to grow", lambda: frame(main)[2] > before[2] + 100 and
              frame(main)[3] > before[3] + 100)
    window = frame(main)
    grown = window[2] - before[2]
    main.wait("the body to grow with the window", lambda: abs(
        main.body().extents()[2] - (body_before[2] + grown)) <= 2)
    body = main.body().extents()
    for caption in ("Send Message", "Reset form", "Clear Message"):
        button = main.find(name=caption, role="push button").extents()
        assert inside(button, window), (caption, button, window)
        assert button[1] >= body[1] + body[3], (caption, button, body)


def test_help_shows_its_window_and_ok_closes_it(velk):
    program = velk(Settings())
    main = program.main_window()
    main.menu("Help", "Using Velk")
    help_window = program.window("Quick-N-Dirty Help").activate()
    assert any("SURB" in text for text in help_window.texts())
    help_window.press("Ok")
    program.no_window("Quick-N-Dirty Help")
    assert program.main_window().title == MAIN_TITLE


def system_info_stand_in(folder):
    """A folder for PATH holding a stand-in system information program that notes its run."""
    folder.mkdir()
    program = folder / "hardinfo"
    program.write_text(f"#!/bin/sh\necho ran > {folder / 'ran'}\n")
    program.chmod(0o755)
    return folder


@pytest.mark.parametrize("present", [True, False], ids=["program", "none"])
def test_about_shows_the_version_and_system_info_starts_the_program(velk, tmp_path, present):
    tools = system_info_stand_in(tmp_path / "tools")
    if not present:
        (tools / "hardinfo").unlink()
    program = velk(Settings(), env={"PATH": str(tools)})
    main = program.main_window()
    main.menu("Help", "About")
    about = program.window("About Velk").activate()
    assert "Velk" in about.texts() and "-Beta" in about.texts()
    about.press("System Info...")
    if present:
        desk.wait_until("the system information program to run", (tools / "ran").exists)
    else:
        text = "\n".join(program.answer_box("Velk"))
        assert "System Information Is Unavailable At This Time\n" in text, text
        assert "hardinfo" in text and "gnome-system-monitor" in text, text
    about = program.window("About Velk").activate()
    about.press("OK")
    program.no_window("About Velk")


def test_edit_mixminonrc_without_an_opener_on_path_names_its_package_and_starts_none(
        velk, tmp_path):
    """An xdg-open put into the Mixminion folder, where the opener runs, is never taken for
    the desktop's: with none on PATH a box says what is missing and nothing starts."""
    rc = tmp_path / "mixminionrc"
    rc.write_text("[Security]\n")
    tools = system_info_stand_in(tmp_path / "tools")
    (tools / "hardinfo").unlink()
    program = velk(Settings(), start=False)
    planted = program.mixminion / "xdg-open"
    planted.write_text(f"#!/bin/sh\necho ran > {tmp_path / 'ran'}\n")
    planted.chmod(0o755)
    program.start(env={"PATH": f":.:{tools}", "MIXMINIONRC": str(rc)})
    main = program.main_window()
    main.menu("Mixminion", "Edit mixminonrc")
    text = "\n".join(program.answer_box("Velk"))
    assert "xdg-open was not found in the folders of PATH" in text, text
    assert "xdg-utils" in text, text
    program.no_window("Velk")
    assert not (tmp_path / "ran").exists()


def focused_control(node):
    """The name of the control that has the focus: a box by its label, others by caption or,
    unnamed, by role. A drop-down list counts as focused when its edit field is."""
    role = node.getRoleName()
    if role in ("menu bar", "popup menu"):
        return None
    control = desk.Control(node)
    if role == "combo box" and control.focused() or control.has(desk.STATE.STATE_FOCUSED):
        labels = desk.label_names(node)
        # With its place, so that one Add is told from another.
        return labels[0] if labels else node.name or role, control.extents()
    if role == "combo box":
        return None
    for child in desk.children(node):
        found = focused_control(child)
        if found:
            return found
    return None


# The controls in Tab order, top to bottom, by the label or caption a user sees (the two SURB
# lists are greyed while their boxes are not ticked, so Tab passes them).
TAB_ORDER = ["To:", "Add to the To list", "NewsGroup", "Add to the NewsGroup list", "Subject",
             "References", "First Hop Select", "Last Hop Select", "Number of Hops",
             "Mail2News Gateway", "Debug", "Use .sig", "SURB Reply", "Include SURB",
             "Delete SURBFILE", "Create SURB", "Decode SURB Msg", "Kill Temp File",
             "Update Servers", "Message body", "Reset form", "Clear Message", "Queue Msg Only",
             "Clear Form when Sending", "Send Message", "Reply To Clipboard", "From",
             "Add to the From list", "To:"]


def test_tab_goes_round_the_whole_window(velk):
    program = velk(Settings())
    main = program.main_window()
    seen = [main.wait("the focus to start in To", lambda: focused_control(main.node))]
    for _ in TAB_ORDER[1:]:
        # In the body Tab types a tab; Ctrl+Tab moves on.
        main.key("ctrl+Tab" if seen[-1][0] == "Message body" else "Tab")
        previous = seen[-1]
        seen.append(main.wait("the focus to move", lambda: (lambda now: now if now and (
            now != previous) else None)(focused_control(main.node))))
    assert [name for name, _ in seen] == TAB_ORDER, seen
