"""A first start, set up through Help | Config: the Mixminion folder picked in the folder list
is saved, and the next start sends through the client in it."""

import desk
from program import MAIN_TITLE


def cell(tree, name):
    table = tree.node.queryTable()
    for row in range(table.nRows):
        node = table.getAccessibleAt(row, 0)
        if node is not None and node.name == name:
            return desk.Control(node)
    return None


def test_a_first_start_saves_the_folder_picked_in_the_config_dialog(velk):
    program = velk(None)
    program.answer_box("Configuration Alert")
    main = program.main_window()
    main.menu("Help", "Config")
    dialog = program.window("Velk Configuration").activate()
    folders = dialog.find(role="tree")
    # The list opens at the program's folder, in view, with its Mixminion folder listed under
    # it: a click on it and Down picks that.
    here = dialog.wait("the program's folder picked and in view, its folders listed", lambda: (
        lambda picked: picked[0] if [c.name for c in picked] == ["prog"] and picked[0].in_view(
            folders) and cell(folders, "Mixminion") else None)(folders.selected()))
    here.click()
    dialog.wait("the folder list to have the focus", folders.focused)
    dialog.key("Down")
    dialog.wait("the Mixminion folder to be picked",
                lambda: [c.name for c in folders.selected()] == ["Mixminion"])
    dialog.press("OK")
    program.answer_box("Update")
    assert program.wait_exit() == 0
    assert program.ini().split(b"\r\n")[0] == str(program.mixminion).encode()

    program.start()
    main = program.window(MAIN_TITLE).activate()  # no alert this time
    for label, text in (("To:", "someone@example.org"), ("Subject", "set up"),
                        (None, "the first message")):
        main.fill(label, text)
    main.press("Send Message")
    # A first start's settings choose the newsgroup alt.test; No takes it off.
    program.answer_box("Address Error", "No")
    (call,) = program.wait_calls(1, "the send")
    assert call.args[call.args.index("-t") + 1] == "someone@example.org"


def test_the_folder_chosen_in_the_desktops_chooser_is_saved(velk, tmp_path):
    program = velk(None)
    program.answer_box("Configuration Alert")
    program.main_window().menu("Help", "Config")
    dialog = program.window("Velk Configuration").activate()
    chosen = dialog.find(name="Chosen Mixminion folder", role="text")
    dialog.press("Browse...")
    chooser = program.window("Choose the Mixminion folder").activate()
    chooser.key("ctrl+a")
    chooser.type(str(program.mixminion))
    chooser.key("Return")
    program.no_window("Choose the Mixminion folder")
    dialog.wait("the chosen folder's path beside the buttons",
                lambda: chosen.text() == str(program.mixminion))
    folders = dialog.find(role="tree")
    dialog.wait("the folder list to show the choice",
                lambda: [c.name for c in folders.selected()] == ["Mixminion"])
    dialog.press("OK")
    program.answer_box("Update")
    assert program.wait_exit() == 0
    assert program.ini().split(b"\r\n")[0] == str(program.mixminion).encode()
