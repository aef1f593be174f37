"""What the user typed is what the client gets: type in a box, click another, type again."""
import pytest

from program import Settings

TO = "someone@example.org"


def compose(main, box_label, typed):
    """Types `typed` over what the box labelled `box_label` holds (where the remembered entry pops up its
    completion), then clicks Subject and types, then clicks the body and types; each click has
    to land where it was aimed."""
    box = main.find(label=box_label)
    box.click()
    main.wait(f"{box_label} to have the focus", box.focused)
    main.key("ctrl+a")  # over what the box holds (the hop boxes hold "Auto")
    main.type(typed)
    main.wait(f"{box_label} to hold what was typed", lambda: box.text() == typed)
    for label, text in (("Subject", "hello"), (None, "a body line")):
        target = main.find(label=label) if label else main.body()
        target.click()
        main.wait(f"the click on {label or 'the body'} to give it the focus", target.focused)
        main.type(text)
        main.wait(f"{label or 'the body'} to hold what was typed", lambda: target.text() == text)
    assert box.text() == typed


# Each editable list with an entry remembered in velk.ini, what is typed into it (the whole
# remembered entry, which pops up its completion), and the arguments the client must get.
LISTS = [
    ("To:", Settings(to=[TO]), TO, ["-t", TO]),
    ("From", Settings(to=[TO], from_=["nym"]), "nym", ["--from=nym"]),
    ("First Hop Select", Settings(firsthops=["Auto", "frell"]), "frell", ["-P", "frell,*5"]),
    ("Last Hop Select", Settings(lasthops=["Auto", "cassandra"]), "cassandra",
     ["-P", "*5,cassandra"]),
    ("First Hop Select", Settings(), "Auto", ["-P", "*6"]),
]


@pytest.mark.parametrize("label,settings,typed,expected", LISTS,
                         ids=["to", "from", "firsthop", "lasthop", "firsthop-auto"])
def test_a_click_after_typing_in_a_list_lands_where_aimed(velk, label, settings, typed, expected):
    program = velk(settings)
    main = program.main_window()
    if label != "To:":
        to = main.find(label="To:")
        to.click()
        main.wait("To to have the focus", to.focused)
        main.type(TO)
        main.wait("To to hold the address", lambda: to.text() == TO)
    compose(main, label, typed)
    main.press("Send Message")
    (call,) = program.wait_calls(1, "the send")
    assert call.args[0] == "send"
    assert "--subject=hello" in call.args
    args = call.args
    assert any(args[i:i + len(expected)] == expected for i in range(len(args))), args
    assert args[args.index("-t") + 1] == TO


def test_a_click_after_typing_a_remembered_newsgroup_lands_where_aimed(velk):
    program = velk(Settings(newsgroups=["alt.test", "alt.privacy"]))
    main = program.main_window()
    compose(main, "NewsGroup", "alt.test")
    assert main.find(label="Subject").text() == "hello"


def test_shift_return_in_the_body_is_a_line_break_of_the_message(velk):
    program = velk(Settings())
    main = program.main_window()
    main.fill("To:", TO)
    body = main.fill(None, "one")
    main.key("shift+Return")
    main.type("two")
    main.wait("the body to hold both lines", lambda: body.text().endswith("two"))
    main.press("Send Message")
    program.wait_calls(1, "the send")
    assert (program.mixminion / "tmsg.txt").read_bytes() == b"one\r\ntwo\r\n"
