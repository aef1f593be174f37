// Buttons and menu entries run their handlers and the window shows the outcome.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "support/fakes.h"
#include "ui/windows/mainwindow.h"
#include "widgetinput.h"

namespace velk::ui {
namespace {

// Drives a main window with real clicks and menu triggers, then reads the outcome back from the
// controls, the model and the disk. The fixture's model is a reference into the window, so a test
// and the handlers see the same state. All three folders of the model are one temporary folder,
// where a test puts files beforehand and looks for them afterwards. SetUp must fill the model
// before showModel() carries it to the controls. The window must also be shown and active before a
// test can ask where the focus is.
class HandlersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        model.progdir = dir.path() + kSep;
        model.mmdir = dir.path();
        model.curdir = dir.path();
        model.cbom2n = {{"None", "@gw.invalid"}, "None"};
        window.showModel();
        window.show();
        window.activateWindow();
        // Lets the show and activation events arrive, since QApplication::focusWidget() is null
        // while no window of the program is active.
        QApplication::processEvents();
        QObject::connect(&window, &MainWindow::programEnded, [this] { ended = true; });
    }

    QComboBox* combo(const char* name) { return window.control<QComboBox>(name); }
    QString text(const char* name) { return window.control<QLineEdit>(name)->text(); }
    void put(const std::string& name) { std::ofstream(dir.file(name)) << "secret"; }

    // Order matters here: the window is built from fakes.services and model is bound to the
    // window's own model, so each must follow what it uses. Destruction runs the other way and
    // takes the window down before the fakes and the folder.
    velk::test::TempDir dir;
    velk::test::Fakes fakes;
    MainWindow window{fakes.services};
    MainModel& model = window.model();
    bool ended = false;
};

TEST_F(HandlersTest, ResetFormClearsTheFormAndPutsTheFocusOnTo) {
    keys::type(combo("to_addr")->lineEdit(), "x@example.org");
    keys::type(combo("from_addr")->lineEdit(), "nick");
    keys::type(window.control("subject"), "Subject line");
    keys::type(window.control("msg_body"), "body");
    // Index 1 is "@gw.invalid", so the return to "None" below can only come from the reset.
    combo("cbom2n")->setCurrentIndex(1);
    // Moves the focus off To's path, so finding it in To afterwards shows that the reset put it
    // there.
    window.control("subject")->setFocus();

    window.control<QPushButton>("resetform")->click();

    EXPECT_EQ(combo("to_addr")->currentText(), "");
    EXPECT_EQ(text("subject"), "");
    EXPECT_EQ(window.control<QTextEdit>("msg_body")->toPlainText(), "");
    EXPECT_EQ(combo("cbom2n")->currentText(), "None");
    // The sender is the one typed entry that survives a reset.
    EXPECT_EQ(combo("from_addr")->currentText(), "nick");
    QWidget* focused = QApplication::focusWidget();
    // An editable combo box may hand the focus to its inner line edit, so either widget counts as
    // To.
    EXPECT_TRUE(focused == combo("to_addr") || focused == combo("to_addr")->lineEdit());
    EXPECT_EQ(model.focus, "");
}

TEST_F(HandlersTest, ClearMessageEmptiesOnlyTheBody) {
    keys::type(window.control("subject"), "Kept");
    keys::type(window.control("msg_body"), "gone");
    // A value set in the model alone, under a name close to the body's, shows that the handler
    // empties msg_body and nothing beside it.
    model.bodytext = "kept too";

    window.control<QPushButton>("cmdclrmsg")->click();

    EXPECT_EQ(window.control<QTextEdit>("msg_body")->toPlainText(), "");
    EXPECT_EQ(text("subject"), "Kept");
    EXPECT_EQ(model.bodytext, "kept too");
}

TEST_F(HandlersTest, KillTempFileWipesTheScratchFilesAndPopsBackOut) {
    put("tmsg.txt");
    put("dolist.bat");
    window.action("mnuqwipe")->trigger();  // quietly: no box for the files that are missing
    ASSERT_TRUE(model.mnuqwipe);
    auto* kill = window.control<QPushButton>("kill_temp");

    kill->click();

    EXPECT_FALSE(std::filesystem::exists(dir.file("tmsg.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("dolist.bat")));
    // The button stays down while it is checked, so both its own state and the model's flag have
    // to return to false.
    EXPECT_FALSE(kill->isChecked());
    EXPECT_FALSE(model.kill_temp);
}

TEST_F(HandlersTest, OptionCheckMarksTurnOverThroughTheirHandlers) {
    struct Case {
        const char* name;
        bool MainModel::*mark;
    };
    // Pairs each menu entry with its flag in the model through a member pointer. Every flag must
    // start false, as the first trigger has to give true and the second false.
    const Case cases[] = {{"mnuqwipe", &MainModel::mnuqwipe},
                          {"mnuakillsent", &MainModel::mnuakillsent},
                          {"mnunoremind", &MainModel::mnunoremind},
                          {"mnuupdatestartup", &MainModel::mnuupdatestartup}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* item = window.action(c.name);
        item->trigger();
        EXPECT_TRUE(model.*c.mark);
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(model.*c.mark);
        EXPECT_FALSE(item->isChecked());
    }
}

TEST_F(HandlersTest, ReplyToAnEmptyClipboardOnlySaysSo) {
    // The expected box is registered before the click, because the handler asks the prompter while
    // click() is still running.
    fakes.prompter.expect(velk::test::msg("The Clipboard is empty."));
    window.control<QPushButton>("cmdreplyclip")->click();
    EXPECT_FALSE(ended);
}

TEST_F(HandlersTest, ExitSavesTheSettingsWipesAndEndsTheProgram) {
    put("tms1.txt");
    // Turns on quiet wiping, as only one of the scratch files exists here.
    window.action("mnuqwipe")->trigger();

    window.action("exit")->trigger();

    EXPECT_TRUE(ended);
    EXPECT_TRUE(std::filesystem::exists(dir.file("velk.ini")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("tms1.txt")));
}

}  // namespace
}  // namespace velk::ui
