"""The keyboard reaches every menu."""
from program import Settings


def test_alt_f_then_x_exits_and_saves(velk):
    program = velk(Settings(to=["someone@example.org"]))
    before = program.ini()
    main = program.main_window()
    main.find(label="To:").click()
    main.wait("To to have the focus", main.find(label="To:").focused)
    main.key("alt+f")
    main.key("x")
    assert program.wait_exit() == 0
    assert program.ini() == before
