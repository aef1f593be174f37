// Where one feature meets another in the window: the keyboard over lists a refresh filled, Enter
// in every single-line box, the timer's minute while the configuration dialog is open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/settings.h"
#include "modal.h"
#include "support/fakes.h"
#include "surb/surbfolder.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

// Fills the model as a running program would have it, over two temporary folders: prog for the
// settings and SURB files, mix for the client's folder. The fake launcher records launches, so an
// empty list shows that no action was run by accident.
class Seams : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(prog.file("surbs"));
        // The temporary stream creates an empty file and closes it at once. The lists need names
        // to show, and no test here reads the contents.
        for (const char* name : {"a.srb", "b.srb"})
            std::ofstream(prog.file("surbs/" + std::string(name)));
        model.progdir = prog.path() + "/";
        model.mmdir = model.curdir = mix.path();
        model.mnuqwipe = true;
        // As a refresh and start-up leave them.
        model.cbofirsthop = {{"Auto", "frell", "nyx"}, "Auto"};
        model.cbolasthop = {{"Auto", "frell"}, "Auto"};
        model.cbohopselect = {{"2", "3", "4", "5", "6"}, "6"};
        model.cbom2n = {{"None", "@mail2news.example"}, "None"};
        model.to_addr = {{"bob@example.org"}, ""};
        model.from_addr = {{"nym"}, ""};
        model.newsgroup = {{"alt.test"}, ""};
        // Both lists share one folder, and it is set before rereadSurbLists() fills them.
        model.surbfile.folder = model.includefile.folder = surbFolder(model);
        rereadSurbLists(model);
    }
    // Kept out of SetUp so that a test can still change the model before it is shown. The wait for
    // activation matters because focusWidget() gives null while no window of the program is
    // active.
    void open() {
        window.showModel();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget* focused() { return QApplication::focusWidget(); }

    test::TempDir prog;
    test::TempDir mix;
    test::Fakes fakes;
    MainWindow window{fakes.services};
    MainModel& model = window.model();
};

TEST_F(Seams, TabbingRoundTheWindowAfterARefreshChoosesNothing) {
    open();
    // A full copy, since model is a reference and would change along with whatever the keys did.
    const MainModel before = model;
    // A QTextEdit by default takes a plain Tab as text, which would hold the focus in the body and
    // fill it with tabs. Control is added there to move on.
    for (int i = 0; i < 80; ++i)
        QTest::keyClick(
            focused(), Qt::Key_Tab,
            focused() == window.control("msg_body") ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(before.cbofirsthop.text, model.cbofirsthop.text);
    EXPECT_EQ(before.cbolasthop.text, model.cbolasthop.text);
    EXPECT_EQ(before.cbohopselect.text, model.cbohopselect.text);
    EXPECT_EQ(before.cbom2n.text, model.cbom2n.text);
    EXPECT_EQ("", model.to_addr.text);
    // Minus one means that no row is selected: moving the focus into a list must not pick its
    // first entry.
    EXPECT_EQ(-1, model.surbfile.selected);
    EXPECT_EQ(-1, model.includefile.selected);
    EXPECT_EQ("", model.replysurb);
    EXPECT_EQ("", model.incsurb);
    EXPECT_EQ("", model.msg_body);
    EXPECT_TRUE(fakes.launcher.launches.empty());
}

TEST_F(Seams, EnterInASingleLineBoxKeepsWhatWasTypedAndRunsNothing) {
    open();
    // Several texts are chosen to tempt completion: "Nym" differs from the entry "nym" in case,
    // and "bob@example", "alt.t", "fr" and "@mail" are the beginnings of entries. "frell2" matches
    // none and "3" matches one exactly.
    struct Case {
        const char* box;
        const char* typed;
    } cases[] = {
        {"from_addr", "Nym"},     {"to_addr", "bob@example"}, {"newsgroup", "alt.t"},
        {"subject", "a subject"}, {"refer", "<id@host>"},     {"cbofirsthop", "fr"},
        {"cbolasthop", "frell2"}, {"cbohopselect", "3"},      {"cbom2n", "@mail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QWidget* control = window.control(c.box);
        auto* combo = qobject_cast<QComboBox*>(control);
        QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control);
        ASSERT_NE(nullptr, edit);
        // By default an editable QComboBox adds the typed text to its list on Enter, so the count
        // is taken first to show that this does not happen.
        const int entries = combo ? combo->count() : 0;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        // Return and the Enter of the number pad are different keys in Qt, so both are pressed.
        QTest::keyClick(edit, Qt::Key_Enter);
        EXPECT_EQ(QString::fromLatin1(c.typed), edit->text());
        if (combo) {
            EXPECT_EQ(entries, combo->count());
        }
    }
    EXPECT_EQ("alt.t", model.newsgroup.text);
    EXPECT_EQ(std::vector<std::string>{"bob@example.org"}, model.to_addr.entries);
    EXPECT_EQ((std::vector<std::string>{"Auto", "frell"}), model.cbolasthop.entries);
    EXPECT_TRUE(fakes.launcher.launches.empty());
}

// The dialog is another action's box: the minutes it is open only count, and Cancel then
// File | Exit saves what the window holds.
TEST_F(Seams, TheTimersMinuteWhileTheDialogIsOpenOnlyCountsAndExitThenSavesTheWindow) {
    model.timerupdateserver = true;
    model.updinterval = 20;
    // One short of the interval of 20, so the first minute inside the dialog is the one that would
    // start a refresh.
    model.updticks = 19;
    window.armTimer();
    open();
    // Must be set up before the trigger below, which does not return until the dialog is closed.
    // The Cancel click at the end of the step lets it go on.
    modal::whenShown([&](QWidget* dialog) {
        // Raises the timer's signal directly instead of waiting for minutes. The count goes from
        // 19 to 20, where a refresh is due, and then to 21, still without a launch.
        for (int i = 0; i < 2; ++i)
            QMetaObject::invokeMethod(&window.timerupdateserver(), "timeout");
        dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    window.action("helpconfig")->trigger();
    EXPECT_TRUE(fakes.launcher.launches.empty());
    EXPECT_EQ(21, model.updticks);

    // Saving happens on exit, so velk.ini is read after this and must hold the entries the window
    // had, not something left by the cancelled dialog.
    window.action("exit")->trigger();
    SettingsRecord saved;
    std::string text, error;
    ASSERT_TRUE(readFile(prog.file("velk.ini"), text, error)) << error;
    readSettingsText(text, saved);
    EXPECT_EQ(std::vector<std::string>{"bob@example.org"}, saved.to);
    EXPECT_EQ((std::vector<std::string>{"Auto", "frell"}), saved.lasthops);
    EXPECT_EQ(mix.path(), settingsFolderLine(text));
}

}  // namespace
}  // namespace velk::ui
