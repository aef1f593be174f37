"""The configuration dialog (Help | Config)."""
import os

import pytest

import desk
from program import MAIN_TITLE, Settings


def open_config(program):
    main = program.main_window()
    main.key("alt+h", "Down", "Return")  # Help, its second entry: Config
    return program.window("Velk Configuration").activate()


def test_the_folder_list_opens_with_the_mixminion_folder_in_view(velk):
    # Sixty folders ahead of it in its parent push it out of view unless the list scrolls to it
    # once they are listed.
    program = velk(Settings(), start=False)
    for i in range(100, 160):
        (program.folder / f"a{i}").mkdir()
    program.start()
    dialog = open_config(program)
    folders = dialog.find(role="tree")

    def mixminion_in_view():
        if folders.rows() < 60:  # its own folder not listed yet
            return False
        current = folders.selected()
        return [c.name for c in current] == ["Mixminion"] and current[0].in_view(folders)
    dialog.wait("the Mixminion folder selected and in view in the folder list", mixminion_in_view)


def test_a_folder_named_in_latin1_is_listed_and_picking_it_stores_its_bytes(velk):
    program = velk(Settings(), start=False)
    latin1 = os.fsencode(program.folder) + b"/caf\xe9"  # "caf\u00e9" in Latin-1
    os.mkdir(latin1)
    program.start()
    dialog = open_config(program)
    folders = dialog.find(role="tree")
    table = folders.node.queryTable()

    def listed():
        cells = (table.getAccessibleAt(row, 0) for row in range(table.nRows))
        return next((desk.Control(c) for c in cells if c is not None and c.name == "caf\u00e9"),
                    None)
    cafe = dialog.wait("the Latin-1 folder in the folder list", listed)
    cafe.click()
    dialog.wait("the Latin-1 folder picked",
                lambda: [c.name for c in folders.selected()] == ["caf\u00e9"])
    dialog.press("OK")
    program.answer_box("Update")
    assert program.wait_exit() == 0
    assert program.ini().split(b"\r\n")[0] == latin1


def test_alt_o_opens_the_dialogs_options_menu(velk):
    program = velk(Settings())
    dialog = open_config(program)
    dialog.key("alt+o")
    dialog.wait("the Options menu to open",
                lambda: dialog.find(name="Quiet Wipe".lower(), role="menu item").has(
                    desk.STATE.STATE_SHOWING))


@pytest.mark.parametrize("enter", ["Return", "KP_Enter"])
def test_return_presses_the_focused_button_and_nothing_in_a_line(velk, enter):
    program = velk(Settings())
    before = program.ini()
    dialog = open_config(program)
    line = dialog.find(name=".sig line 3", role="text")
    line.click()
    dialog.wait("the last .sig line to have the focus", line.focused)
    dialog.key(enter)  # no default button: the dialog stays
    dialog.key("Tab")
    cancel = dialog.find(name="Cancel", role="push button")
    dialog.wait("Cancel to have the focus", cancel.focused)
    dialog.key(enter)
    program.no_window("Velk Configuration")
    assert program.main_window().title == MAIN_TITLE
    assert program.ini() == before
