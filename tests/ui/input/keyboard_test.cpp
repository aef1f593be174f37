// The window from the keyboard alone: where the focus starts, where Tab takes it, the labels'
// access keys and Ctrl+Return.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <fstream>
#include <functional>

#include "ui/modal.h"
#include "support/fakes.h"
#include "surb/surbfolder.h"
#include "ui/form/layout.h"
#include "ui/windows/mainwindow.h"
#include "ui/system/qtprompter.h"

namespace velk::ui {
namespace {

class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(prog.file("surbs"));
        model.progdir = prog.path() + "/";
        model.mmdir = model.curdir = mix.path();
        model.cbom2n = {{"None"}, "None"};
        model.cbohopselect.text = "6";
        model.cbofirsthop.text = model.cbolasthop.text = "Auto";
        model.mnuqwipe = true;
        model.surbfile.folder = model.includefile.folder = surbFolder(model);
    }
    void open() {
        window.showModel();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The control that holds the focus, by its name (a combo box's line edit counts as it).
    std::string focused() {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            const QString name = w->objectName();
            if (!name.isEmpty() && window.control(name) == w) return name.toStdString();
        }
        return "(none)";
    }
    // The names Tab visits from the current focus until it comes back; the body is left with
    // Ctrl+Tab, as Tab types a tab there.
    std::vector<std::string> tabCycle() {
        std::vector<std::string> seen{focused()};
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            focused() == "msg_body" ? Qt::ControlModifier : Qt::NoModifier);
            if (focused() == seen.front()) return seen;
            seen.push_back(focused());
        }
        return seen;
    }

    test::TempDir prog;
    test::TempDir mix;
    test::Fakes fakes;
    MainWindow window{fakes.services};
    MainModel& model = window.model();
};

TEST_F(Keyboard, FocusStartsInToAndTabReadsTheWindowInOrder) {
    open();
    EXPECT_EQ("to_addr", focused());
    // Without any SURB file the two lists take no Tab stop.
    const std::vector<std::string> order{
        "to_addr",      "cmdto",         "newsgroup",    "cmdnewsadd",       "subject",
        "refer",        "cbofirsthop",   "cbolasthop",   "cbohopselect",     "cbom2n",
        "chkdebug",     "Chksig",        "chksurb",      "chkincsurb",       "cmddelsurbfile",
        "cmdmakesurb",  "cmddecodesurb", "kill_temp",    "cmdupdateservers", "msg_body",
        "resetform",    "cmdclrmsg",     "chkqueueonly", "chkclearonsend",   "sendmsg",
        "cmdreplyclip", "from_addr",     "cmdfrom"};
    EXPECT_EQ(order, tabCycle());
}

TEST_F(Keyboard, ASurbListWithFilesTakesItsPlaceInTheOrder) {
    std::ofstream(prog.file("surbs/a.srb")) << "block";
    rereadSurbLists(model);
    open();
    window.control("chksurb")->setFocus();
    const std::vector<std::string> cycle = tabCycle();
    ASSERT_GE(cycle.size(), 5u);
    const std::vector<std::string> next(cycle.begin(), cycle.begin() + 5);
    EXPECT_EQ((std::vector<std::string>{"chksurb", "surbfile", "chkincsurb", "includefile",
                                        "cmddelsurbfile"}),
              next);
    EXPECT_EQ("", model.replysurb);  // passing through chooses nothing
    EXPECT_EQ("", model.incsurb);
}

TEST_F(Keyboard, TabTypesATabInTheBodyAndCtrlTabLeavesIt) {
    open();
    auto* body = window.control<QTextEdit>("msg_body");
    body->setFocus();
    QTest::keyClicks(body, "a");
    QTest::keyClick(body, Qt::Key_Tab);
    QTest::keyClicks(body, "b");
    EXPECT_EQ("a\tb", window.model().msg_body);  // taken when the model is asked for
    QTest::keyClick(body, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ("resetform", focused());
    body->setFocus();
    QTest::keyClick(body, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ("cmdupdateservers", focused());
    EXPECT_EQ("a\tb", window.model().msg_body);  // taken when the model is asked for
}

TEST_F(Keyboard, LabelsGiveTheirBoxesAccessKeys) {
    open();
    struct Case {
        const char* label;
        const char* caption;
        Qt::Key key;
        const char* box;
    };
    const Case cases[] = {{"Label3", "F&rom", Qt::Key_R, "from_addr"},
                          {"Label5", "&To:", Qt::Key_T, "to_addr"},
                          {"Label1", "&NewsGroup", Qt::Key_N, "newsgroup"},
                          {"Label2", "&Subject", Qt::Key_S, "subject"},
                          {"Label4", "R&eferences", Qt::Key_E, "refer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* label = window.control<QLabel>(c.label);
        EXPECT_EQ(c.caption, label->text().toStdString());
        EXPECT_EQ(window.control(c.box), label->buddy());
        window.control("msg_body")->setFocus();
        QTest::keyClick(&window, c.key, Qt::AltModifier);
        EXPECT_EQ(c.box, focused());
    }
    // Alt+F is the File menu's alone, every time, wherever the focus is.
    for (const char* from : {"to_addr", "from_addr", "msg_body"}) {
        SCOPED_TRACE(from);
        window.control(from)->setFocus();
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ("&File", menu->title().toStdString());
        // Escape closes the menu, a second one leaves the menu bar, as a user would.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(window.menuBar(), Qt::Key_Escape);
    }
}

TEST_F(Keyboard, CtrlReturnSendsFromAnyBox) {
    open();
    QTest::keyClicks(QApplication::focusWidget(), "bob@example.org");
    auto* body = window.control<QTextEdit>("msg_body");
    body->setFocus();
    QTest::keyClicks(body, "Hello");
    QTest::keyClick(body, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(1u, fakes.launcher.launches.size());
    std::string sent, error;
    std::ifstream in(mix.file("tmsg.txt"), std::ios::binary);
    std::getline(in, sent, '\0');
    EXPECT_EQ("Hello\r\n", sent);  // no line break typed into the body on the way

    window.control<QComboBox>("to_addr")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "carol@example.org");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_EQ(2u, fakes.launcher.launches.size());
}

// Every key that shows a new line in the body makes a line break of the message. Shift+Return
// would put in a Unicode line separator, one character that the client gets in place of a
// line break (and that the ANSI code page cannot write).
TEST_F(Keyboard, ShiftReturnInTheBodyIsALineBreakOfTheMessage) {
    open();
    QTest::keyClicks(QApplication::focusWidget(), "bob@example.org");
    auto* body = window.control<QTextEdit>("msg_body");
    body->setFocus();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> breaks[] = {
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Return, Qt::ShiftModifier},
        {Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier}};
    for (const auto& [key, modifiers] : breaks) {
        QTest::keyClicks(body, "a");
        QTest::keyClick(body, key, modifiers);
    }
    QTest::keyClicks(body, "b");
    EXPECT_EQ("a\r\na\r\na\r\nb", window.model().msg_body);
    window.control<QAbstractButton>("sendmsg")->click();
    ASSERT_EQ(1u, fakes.launcher.launches.size());
    std::string sent;
    std::ifstream in(mix.file("tmsg.txt"), std::ios::binary);
    std::getline(in, sent, '\0');
    EXPECT_EQ("a\r\na\r\na\r\nb\r\n", sent);
}

// Return as the keyboard delivers it to `target`: through the shortcut map first, as QTest's
// own key presses go, then to the widget unless a shortcut took it.
void press(QWidget* target, Qt::KeyboardModifiers modifiers, unsigned long time,
           bool flagged = false) {
    if (qt_sendShortcutOverrideEvent(target, time, Qt::Key_Return, modifiers, QString(), flagged))
        return;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, modifiers, QString(), flagged);
    down.setTimestamp(time);
    QApplication::sendEvent(target, &down);
}
void release(QWidget* target, Qt::KeyboardModifiers modifiers, unsigned long time) {
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, modifiers);
    up.setTimestamp(time);
    QApplication::sendEvent(target, &up);
}

// Ctrl+Return held past the repeat delay. Qt flags most repeats; under X it misses some, which
// then come as a release and a press sharing one timestamp.
enum class Repeats { Flagged, SharedTimestamps };
void hold(const std::function<QWidget*()>& target, Repeats how) {
    for (unsigned long time = 1000; time < 1120; time += 40) {
        if (QWidget* t = target(); t && how == Repeats::Flagged) {
            press(t, Qt::ControlModifier, time, true);
        } else if (t) {
            release(t, Qt::ControlModifier, time);
            press(t, Qt::ControlModifier, time);
        }
    }
    if (QWidget* t = target()) release(t, Qt::ControlModifier, 1200);
}

TEST_F(Keyboard, CtrlReturnHeldDownSendsOnce) {
    model.chkclearonsend = false;  // the form stays as it was sent
    open();
    QTest::keyClicks(QApplication::focusWidget(), "bob@example.org");
    auto* body = window.control<QTextEdit>("msg_body");
    body->setFocus();
    QTest::keyClicks(body, "Hello");
    std::size_t sends = 0;
    for (Repeats how : {Repeats::Flagged, Repeats::SharedTimestamps}) {
        SCOPED_TRACE(how == Repeats::Flagged ? "flagged" : "shared timestamps");
        press(body, Qt::ControlModifier, 900);
        hold([body] { return body; }, how);
        EXPECT_EQ(++sends, fakes.launcher.launches.size());
        EXPECT_EQ("Hello", body->toPlainText());  // nor do the repeats type into the body
    }
    press(body, Qt::ControlModifier, 1500);  // a fresh press sends again
    EXPECT_EQ(++sends, fakes.launcher.launches.size());
}

// The key that raised a box is still down when the box shows: its repeats must not answer it.
// Held Ctrl+Return with Debug ticked would otherwise send past the preview meant to stop it.
TEST(KeyboardBoxes, AHeldKeyDoesNotAnswerTheBoxItRaised) {
    for (Repeats how : {Repeats::Flagged, Repeats::SharedTimestamps}) {
        SCOPED_TRACE(how == Repeats::Flagged ? "flagged" : "shared timestamps");
        test::TempDir mix;
        test::Fakes fakes;
        QtPrompter prompter;
        Services services{prompter, fakes.launcher, fakes.clipboard, fakes.clock};
        MainWindow window(services);
        prompter.setWindow(&window);
        MainModel& model = window.model();
        model.mmdir = model.curdir = mix.path();
        model.cbom2n = {{"None"}, "None"};
        model.cbohopselect.text = "6";
        model.cbofirsthop.text = model.cbolasthop.text = "Auto";
        model.to_addr.text = "bob@example.org";
        model.msg_body = "Hello";
        model.chkdebug = true;
        window.showModel();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.control("msg_body")->setFocus();

        bool stillUp = false;
        bool launchedUnderIt = false;
        bool answered = false;
        modal::whenShown([&](QWidget* box) {
            // The keys reach the box's default button, where its focus is.
            const auto inBox = [box]() -> QWidget* {
                return box->isVisible() ? qobject_cast<QMessageBox*>(box)->defaultButton()
                                        : nullptr;
            };
            hold(inBox, how);
            stillUp = box->isVisible();
            launchedUnderIt = !fakes.launcher.launches.empty();
            if (stillUp) press(inBox(), Qt::NoModifier, 1500);  // a fresh press answers it
            answered = !box->isVisible();
            if (!answered) box->close();  // never left hanging
        });
        press(window.control("msg_body"), Qt::ControlModifier, 900);
        EXPECT_TRUE(answered);

        EXPECT_TRUE(stillUp);
        EXPECT_FALSE(launchedUnderIt);
        EXPECT_EQ(1u, fakes.launcher.launches.size());
    }
}

}  // namespace
}  // namespace velk::ui
