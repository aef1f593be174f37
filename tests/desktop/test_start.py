"""Starting from a fresh program folder."""
from program import MAIN_TITLE, Settings


def test_a_first_start_says_velk_ini_is_missing_then_shows_the_window(velk):
    program = velk(None)
    box = program.window("Configuration Alert").activate()
    assert box.texts() == ["velk.ini not found\n\nYou will need to set program options in "
                           "Help | Config before you can use Velk."]
    box.press("OK")
    main = program.main_window()
    assert main.title == MAIN_TITLE
    assert not program.ini_path.exists()


def test_the_folder_prompt_says_what_it_found_where_it_looked(velk, tmp_path):
    home = tmp_path / "home"
    (home / "empty").mkdir(parents=True)
    (home / "notrun" / "mixminion").mkdir(parents=True)
    program = velk(Settings(mmdir=""), env={"HOME": str(home)})
    refusal = "velk.ini does not contain the path to mixminion."
    assert program.answer_box("Configuration Alert") == [f"{refusal}\nNo folder was given."]
    for reply, found in (("~/nothere", f"{home}/nothere: no such folder"),
                         ("~/empty", f"{home}/empty: no program mixminion in it"),
                         ("~/notrun", f"{home}/notrun/mixminion: not a program that can be run")):
        program.answer_prompt("Locate mixminion", reply)
        assert program.answer_box("Configuration Alert") == [f"{refusal}\n{found}"]
    program.answer_prompt("Locate mixminion", "")
    program.wait_exit()
