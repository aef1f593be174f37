"""Starting from a fresh program folder."""
from program import MAIN_TITLE


def test_a_first_start_says_velk_ini_is_missing_then_shows_the_window(velk):
    program = velk(None)
    box = program.window("Configuration Alert").activate()
    assert box.texts() == ["velk.ini not found\n\nYou will need to set program options in "
                           "Help | Config before you can use Velk."]
    box.press("OK")
    main = program.main_window()
    assert main.title == MAIN_TITLE
    assert not program.ini_path.exists()
