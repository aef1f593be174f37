"""The keyboard reaches every menu and every labelled box."""
import pytest

from program import Settings


def focus(main, label):
    box = main.find(label=label) if label else main.body()
    box.click()
    main.wait(f"{label or 'the body'} to have the focus", box.focused)


@pytest.mark.parametrize("start", ["To:", "From", None], ids=["to", "from", "body"])
def test_alt_f_then_x_exits_and_saves(velk, start):
    program = velk(Settings(to=["someone@example.org"], from_=["nym"]))
    before = program.ini()
    main = program.main_window()
    focus(main, start)
    main.key("alt+f", "x")
    assert program.wait_exit() == 0
    assert program.ini() == before


# Each label's access key and the box it names.
ACCESS_KEYS = [("alt+r", "From"), ("alt+t", "To:"), ("alt+n", "NewsGroup"),
               ("alt+s", "Subject"), ("alt+e", "References")]


def test_each_labels_access_key_reaches_its_box(velk):
    program = velk(Settings())
    main = program.main_window()
    for keys, label in ACCESS_KEYS:
        focus(main, None)
        main.key(keys)
        main.wait(f"{keys} to put the focus in {label}", main.find(label=label).focused)
