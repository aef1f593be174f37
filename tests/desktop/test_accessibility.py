"""What a screen reader meets, read through the accessibility bus as Orca reads it: every
control of each window named for what it is, in its right role, no two alike, and Tab (what a
screen reader follows) going through them in the order they stand in the window."""
import pytest

import desk
from program import Settings

BUTTON, CHECK, COMBO, LIST, TEXT, TREE = (
    "push button", "check box", "combo box", "list", "text", "tree")
TAB, NO_TAB = True, False

# Roles a user works: each needs a name of its own.
CONTROL_ROLES = {BUTTON, CHECK, COMBO, LIST, TEXT, TREE, "toggle button", "radio button",
                 "entry", "password text", "spin button", "slider", "table", "tree table"}
# Roles that hold, label or decorate controls; named by their text where they have one.
HOLDER_ROLES = {"filler", "panel", "label", "image", "scroll bar"}
MENU_ROLES = {"menu bar", "popup menu", "menu item", "check menu item", "separator"}
# The rows of a list, tree or table: what it holds, not controls of the window.
ITEM_HOLDERS = {LIST, TREE, "table", "tree table"}


def list_box(name):
    """An editable drop-down list as the tree shows it: the box, the drop-down list of its
    entries, and the edit field inside, which takes the focus."""
    return [(name, COMBO, NO_TAB), (name + " list", LIST, NO_TAB), (name + " entry", TEXT, TAB)]


# Each window's controls in the order they stand (top to bottom, left to right), which is also
# the order Tab goes through those that take the focus: name, role, whether Tab stops there.
MAIN_WINDOW = [
    ("Reply To Clipboard", BUTTON, TAB),
    *list_box("From"), ("Add to the From list", BUTTON, TAB),
    *list_box("To"), ("Add to the To list", BUTTON, TAB),
    *list_box("NewsGroup"), ("Add to the NewsGroup list", BUTTON, TAB),
    ("Subject", TEXT, TAB),
    ("References", TEXT, TAB),
    *list_box("First Hop Select"),
    *list_box("Last Hop Select"),
    *list_box("Number of Hops"),
    *list_box("Mail2News Gateway"),
    ("Debug", CHECK, TAB),
    ("Use .sig", CHECK, TAB),
    ("SURB Reply", CHECK, TAB),
    ("SURB files to reply with", LIST, TAB),
    ("Include SURB", CHECK, TAB),
    ("SURB files to include", LIST, TAB),
    ("Delete SURBFILE", BUTTON, TAB),
    ("Create SURB", BUTTON, TAB),
    ("Decode SURB Msg", BUTTON, TAB),
    ("Kill Temp File", CHECK, TAB),
    ("Update Servers", BUTTON, TAB),
    ("Message body", TEXT, TAB),
    ("Reset form", BUTTON, TAB),
    ("Clear Message", BUTTON, TAB),
    ("Queue Msg Only", CHECK, TAB),
    ("Clear Form when Sending", CHECK, TAB),
    ("Send Message", BUTTON, TAB),
]

CONFIG_DIALOG = [
    ("Path to Mixminion drive", COMBO, TAB), ("Path to Mixminion drive list", LIST, NO_TAB),
    ("Path to Mixminion folder", TREE, TAB),
    ("Gateway 1 (crossposts with =)", TEXT, TAB),
    ("Gateway 2 (crossposts with +)", TEXT, TAB),
    ("Gateway 3 (crossposts with =, no prefix)", TEXT, TAB),
    ("Gateway 4 (one newsgroup only)", TEXT, TAB),
    (".sig line 1", TEXT, TAB),
    (".sig line 2", TEXT, TAB),
    (".sig line 3", TEXT, TAB),
    ("Cancel", BUTTON, TAB),
    ("Chosen Mixminion folder", TEXT, TAB),
    ("Browse...", BUTTON, TAB),
    ("OK", BUTTON, TAB),
]

FONT_PROMPT = "Enter Message type size\n\nChoices Are 8, 9, 10, 11, 12, 14 and 16"


def open_nothing(program, main):
    pass


def open_menu_entry(*keys):
    def open_it(program, main):
        main.key(*keys)
    return open_it


def send_without_destination(program, main):
    main.press("Send Message")


def send_to_an_address_and_a_newsgroup(program, main):
    for label, text in (("To:", "bob@example.org"), ("NewsGroup", "alt.test")):
        box = main.find(label=label)
        box.click()
        main.wait(f"{label} to have the focus", box.focused)
        main.type(text)
        main.wait(f"{label} to hold what was typed", lambda: box.text() == text)
    main.press("Send Message")


# Each window: how it is opened from the main window, its title and role, and its controls.
WINDOWS = {
    "main": (open_nothing, "Velk 1.2.1-Beta", "frame", MAIN_WINDOW),
    "config": (open_menu_entry("alt+h", "Down", "Return"), "Velk Configuration", "dialog",
               CONFIG_DIALOG),
    "message-box": (send_without_destination, "Address Error - No Destination!!", "alert",
                    [("OK", BUTTON, TAB)]),
    "question-box": (send_to_an_address_and_a_newsgroup, "Address Error", "alert",
                     [("Yes", BUTTON, TAB), ("No", BUTTON, TAB), ("Cancel", BUTTON, TAB)]),
    "input-box": (open_menu_entry("alt+o", "Up", "Return"), "Input Type Size", "dialog",
                  [(FONT_PROMPT, TEXT, TAB), ("OK", BUTTON, TAB), ("Cancel", BUTTON, TAB)]),
    "help": (open_menu_entry("alt+h", "Return"), "Quick-N-Dirty Help", "dialog",
             [("Ok", BUTTON, TAB)]),
    "about": (open_menu_entry("alt+h", "Up", "Return"), "About Velk", "dialog",
              [("OK", BUTTON, TAB), ("System Info...", BUTTON, TAB)]),
}


def open_window(velk, which):
    """Starts Velk with a SURB file in each list (an empty list takes no focus), opens the
    window `which` and gives it the keyboard focus."""
    program = velk(Settings(), start=False)
    (program.folder / "surbs").mkdir()
    (program.folder / "surbs" / "nym.srb").write_bytes(b"-----BEGIN TYPE III REPLY BLOCK-----\n")
    program.start()
    main = program.main_window()
    opener, title, _, _ = WINDOWS[which]
    opener(program, main)
    return program.window(title).activate()


class Node:
    """One element of a window's tree, with where it sits."""

    def __init__(self, node, parent, menu):
        self.node, self.parent, self.in_menu = node, parent, menu
        self.role, self.name = node.getRoleName(), node.name

    def describe(self):
        return f"{self.role} '{self.name}'"


def elements(window):
    """The window's tree below its top, in order; the rows inside a list, tree or table are
    left out (they are what the control holds)."""
    found = []

    def visit(node, parent, menu):
        element = Node(node, parent, menu or node.getRoleName() == "menu bar")
        found.append(element)
        if element.role in ITEM_HOLDERS:
            return
        for child in desk.children(node):
            visit(child, element, element.in_menu)
    for child in desk.children(window.node):
        visit(child, None, False)
    return found


def names_of_labels(element):
    return [name.rstrip(":") for name in desk.label_names(element.node)]


def duplicates(names):
    return sorted({n for n in names if names.count(n) > 1})


@pytest.mark.parametrize("which", WINDOWS)
def test_every_control_is_named_for_what_it_is_in_its_role(velk, which):
    window = open_window(velk, which)
    _, _, role, expected = WINDOWS[which]
    assert window.node.getRoleName() == role
    found = elements(window)
    form = [e for e in found if not e.in_menu]
    menus = [e for e in found if e.in_menu]

    misroled = [e.describe() for e in form if e.role not in CONTROL_ROLES | HOLDER_ROLES]
    misroled += [e.describe() for e in menus if e.role not in MENU_ROLES]
    assert not misroled, "elements in a role no control of this window has"

    controls = [e for e in form if e.role in CONTROL_ROLES]
    assert [f"{e.describe()} in {e.parent.describe()}" for e in controls if not e.name] == []
    assert duplicates([e.name for e in controls]) == []
    assert [(e.name, e.role) for e in controls] == [(n, r) for n, r, _ in expected]
    # A box a label stands beside bears the label's words.
    mislabelled = [(e.name, names_of_labels(e)) for e in controls
                   if names_of_labels(e) and e.name not in names_of_labels(e)]
    assert mislabelled == []

    items = [e for e in menus if e.role.endswith("menu item")]
    assert [e.describe() for e in items if not e.name] == []
    for menu in {id(e.parent): e.parent for e in items}.values():
        assert duplicates([e.name for e in items if e.parent is menu]) == [], menu.describe()


def focus_takers(found):
    """What can hold the keyboard focus: not a list box with an edit field, whose field takes
    the focus for it (both say they have it)."""
    fields = {id(e.parent) for e in found if e.role == TEXT and e.parent is not None}
    return [e for e in found
            if not e.in_menu and not (e.role == COMBO and id(e) in fields)]


def focused(candidates):
    """The one element that has the keyboard focus, or None while that is not settled."""
    states = [(e, e.node.getState()) for e in candidates]
    having = [e for e, s in states
              if s.contains(desk.STATE.STATE_FOCUSED) and s.contains(desk.STATE.STATE_FOCUSABLE)]
    return having[0] if len(having) == 1 else None


def tab_through(window, candidates, start, count, backwards):
    """Presses Tab (Shift+Tab backwards) `count` times from `start` and gives the names the
    focus went to. The body types a tab, so it is left with Ctrl+Tab as the window says."""
    visited, current = [], start
    for _ in range(count):
        multi_line = current.node.getState().contains(desk.STATE.STATE_MULTI_LINE)
        keys = ("ctrl+" if multi_line else "") + ("shift+" if backwards else "") + "Tab"
        window.key(keys)
        previous = current

        def moved_on():
            now = focused(candidates)
            return now if now is not previous else None
        current = window.wait(f"the focus to move on from {previous.describe()} ({keys})",
                              moved_on)
        visited.append(current.name)
    return visited


@pytest.mark.parametrize("which", WINDOWS)
def test_tab_goes_through_the_controls_in_the_order_they_stand(velk, which):
    window = open_window(velk, which)
    stops = [name for name, _, tab in WINDOWS[which][3] if tab]
    candidates = focus_takers(elements(window))
    start = window.wait("a control with the focus", lambda: focused(candidates))
    assert start.name in stops
    if len(stops) == 1:
        return
    first = stops.index(start.name)
    forwards = stops[first + 1:] + stops[:first + 1]
    assert tab_through(window, candidates, start, len(stops), backwards=False) == forwards
    backwards = list(reversed(stops[:first])) + list(reversed(stops[first:]))
    assert tab_through(window, candidates, start, len(stops), backwards=True) == backwards
