"""The desktop driver: input through the X server, reading through the accessibility bus.

Everything a case does to the program goes in as X input (xdotool, through XTest) and
everything it reads comes back the way a user or a screen reader meets it: window titles,
the controls' names, roles, states and texts, and where they sit on the screen. Nothing here
knows Velk's insides; positions come from the accessibility tree, never from fixed pixels.
"""
import os
import subprocess
import time

import pyatspi

# The limit of one wait. Each case also has a limit of its own (pytest --timeout).
WAIT_LIMIT = float(os.environ.get("VELK_DESKTOP_WAIT", "20"))
POLL = 0.05
# Where the program runs at QT_SCALE_FACTOR, Qt 6.4's accessibility bridge gives positions in
# unscaled pixels; a case that sets the factor sets it here too, so clicks land where drawn.
SCALE = 1.0


def wait_until(what, condition, limit=WAIT_LIMIT):
    """Polls `condition` until it gives something true, and returns that; fails after `limit`
    seconds naming `what` was awaited. A condition that raises counts as not yet."""
    deadline = time.monotonic() + limit
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except (LookupError, RuntimeError, OSError) as error:
            last_error = error
        except Exception as error:  # the accessibility bus raises GLib errors while a window goes
            if type(error).__name__ not in ("GError", "Error"):
                raise
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last: {last_error!r})" if last_error else ""
            raise AssertionError(f"waited {limit:g} s for {what}{detail}")
        time.sleep(POLL)


# ---- X input -------------------------------------------------------------------------------


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True,
                          timeout=30).stdout


def key(*keys):
    """Presses and releases each key combination in turn, e.g. key("alt+f"), key("Return")."""
    xdotool("key", "--clearmodifiers", "--delay", "40", *keys)


def type_text(text):
    """Types `text` into whatever has the keyboard focus, one key at a time."""
    xdotool("type", "--clearmodifiers", "--delay", "25", "--", text)


def pointer():
    shell = dict(line.split("=", 1) for line in xdotool("getmouselocation", "--shell").split())
    return int(shell["X"]), int(shell["Y"])


def click_at(x, y, button=1):
    # --sync waits for the pointer to arrive, which never comes when it is there already.
    if pointer() != (x, y):
        xdotool("mousemove", "--sync", str(x), str(y))
    xdotool("click", str(button))


def active_window():
    try:
        return int(xdotool("getactivewindow").strip())
    except subprocess.CalledProcessError:
        return None


def x_windows(pid, title):
    """The X windows of process `pid` whose title is exactly `title`."""
    pattern = "^" + "".join("\\" + c if not c.isalnum() else c for c in title) + "$"
    result = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                             "--name", pattern], capture_output=True, text=True, timeout=30)
    return [int(w) for w in result.stdout.split()]


# ---- the accessibility tree ----------------------------------------------------------------

STATE = pyatspi.state


def application(pid):
    """The accessible application of process `pid`."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    raise LookupError(f"no accessible application for process {pid}")


def children(node):
    try:
        return [c for c in node if c is not None]
    except Exception:
        return []


def walk(node):
    """The node and its descendants, in order. The items of a control that manages its own
    descendants (a folder tree: thousands of cells) are left out; reach them through
    Control.selected()."""
    yield node
    if node.getState().contains(STATE.STATE_MANAGES_DESCENDANTS):
        return
    for child in children(node):
        yield from walk(child)


def label_names(node, relation=pyatspi.RELATION_LABELLED_BY):
    names = []
    for rel in node.getRelationSet():
        if rel.getRelationType() == relation:
            names += [rel.getTarget(i).name for i in range(rel.getNTargets())]
    return names


class Control:
    """One control as the accessibility tree shows it."""

    def __init__(self, node):
        self.node = node

    @property
    def name(self):
        return self.node.name

    @property
    def role(self):
        return self.node.getRoleName()

    def states(self):
        return self.node.getState()

    def has(self, state):
        return self.states().contains(state)

    def focused(self):
        """True when this control or the edit field inside it has the keyboard focus."""
        return any(Control(n).has(STATE.STATE_FOCUSED) for n in walk(self.node))

    def extents(self):
        e = self.node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return tuple(round(n * SCALE) for n in (e.x, e.y, e.width, e.height))

    def centre(self):
        x, y, w, h = self.extents()
        return x + w // 2, y + h // 2

    def click(self):
        click_at(*self.centre())

    def selected(self):
        """The selected items of a list or tree (its first column)."""
        # Row by row: the table's own list of selected rows is wrong for a tree in Qt 6.4.
        table = self.node.queryTable()
        cells = (table.getAccessibleAt(row, 0) for row in range(table.nRows))
        return [Control(c) for c in cells
                if c is not None and c.getState().contains(STATE.STATE_SELECTED)]

    def rows(self):
        """The rows a list or tree shows, expanded folders included."""
        return self.node.queryTable().nRows

    def in_view(self, within):
        """Whether the control is drawn and lies wholly inside the control `within`."""
        x, y, w, h = self.extents()
        wx, wy, ww, wh = within.extents()
        return (self.has(STATE.STATE_SHOWING) and wx <= x and wy <= y and x + w <= wx + ww
                and y + h <= wy + wh)

    def text(self):
        """The text the control holds: its own, or that of the edit field inside a list."""
        for n in walk(self.node):
            if n.getRoleName() in ("text", "entry", "label"):
                try:
                    t = n.queryText()
                except NotImplementedError:
                    continue
                return t.getText(0, -1)
        return self.name


def matches(node, name=None, role=None, label=None, state=None):
    if role is not None and node.getRoleName() != role:
        return False
    if name is not None and node.name != name:
        return False
    if label is not None and label not in label_names(node):
        return False
    if state is not None and not node.getState().contains(state):
        return False
    return True


class Window:
    """A top-level window of the program: its accessible node and its X window."""

    def __init__(self, program, node):
        self.program = program
        self.node = node

    @property
    def title(self):
        return self.node.name

    def find_all(self, **how):
        return [Control(n) for n in walk(self.node) if matches(n, **how)]

    def find(self, **how):
        """The one control that fits, waited for: name=, role=, label= (the name of the label
        that names it), state= (a pyatspi state it must have)."""
        def one():
            found = [c for c in self.find_all(**how) if c.node.getRoleName() != "list item"]
            if len(found) > 1:
                raise LookupError(f"{len(found)} controls fit {how}")
            return found[0] if found else None
        return wait_until(f"a control {how} in '{self.title}'", one)

    def texts(self):
        """The texts of every label, in order: what a message box says."""
        return [Control(n).text() for n in walk(self.node) if n.getRoleName() == "label"]

    def x_window(self):
        wins = wait_until(f"the X window of '{self.title}'",
                          lambda: x_windows(self.program.pid, self.title))
        return wins[-1]

    def activate(self):
        """Gives the window the keyboard focus through the window manager and waits until it
        has it."""
        win = self.x_window()
        if active_window() != win:
            subprocess.run(["xdotool", "windowactivate", "--sync", str(win)],
                           capture_output=True, timeout=30)
        wait_until(f"'{self.title}' to be the active window", lambda: active_window() == win)
        return self

    def showing(self):
        try:
            return self.node.getState().contains(STATE.STATE_SHOWING)
        except Exception:
            return False

    def click(self, **how):
        self.find(**how).click()

    def wait(self, what, condition, limit=WAIT_LIMIT):
        return wait_until(what, condition, limit)

    def type(self, text):
        type_text(text)

    def key(self, *keys):
        key(*keys)

    def body(self):
        """The one box of several lines (the message body)."""
        return self.find(role="text", state=STATE.STATE_MULTI_LINE)

    def fill(self, label, text):
        """Clicks the box that the label names, types `text` over what it holds and waits
        until it holds it; returns the box."""
        box = self.find(label=label) if label else self.body()
        box.click()
        self.wait(f"{label or 'the body'} to have the focus", box.focused)
        self.key("ctrl+a")
        self.type(text)
        self.wait(f"{label or 'the body'} to hold what was typed", lambda: box.text() == text)
        return box

    def menu(self, *path):
        """Opens the menu bar entry and picks the entry below it, by their captions."""
        for caption in path:
            self.find(name=caption, role="menu item", state=STATE.STATE_SHOWING).click()

    def press(self, caption):
        """Clicks the button with this caption."""
        self.find(name=caption, role="push button").click()
