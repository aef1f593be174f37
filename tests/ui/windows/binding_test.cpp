// The window shows the model, and the user's edits reach the model at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include "support/fakes.h"
#include "ui/windows/mainwindow.h"
#include "ui/widgetinput.h"

namespace velk::ui {
namespace {

// Checks both directions between the model and the widgets of one window. Values set in the model
// reach the widgets when showModel is called, while edits made in the widgets are read back from
// the model without such a call. The tests also pin down that showing is quiet: it raises no
// handler and writes nothing back. The model is a reference into the window, so both sides work on
// the same object.
class BindingTest : public ::testing::Test {
  protected:
    void SetUp() override { window.show(); }

    QComboBox* combo(const char* name) { return window.control<QComboBox>(name); }

    velk::test::Fakes fakes;  // any box a handler raises fails the test
    MainWindow window{fakes.services};
    MainModel& model = window.model();
};

TEST_F(BindingTest, ShowModelFillsEveryKindOfControl) {
    // The shown text need not be one of the entries: carol is in the edit box but not among the
    // two listed.
    model.to_addr = {{"alice@example.org", "bob@example.org"}, "carol@example.org"};
    model.cbohopselect = {{" 2", " 3"}, "6"};
    model.subject = "Hello";
    model.refer = "<id@host>";
    // The model ends lines with CR LF and the text widget with a bare LF, so the same body reads
    // differently on each side and is converted both ways.
    model.msg_body = "line one\r\nline two";
    model.bodyFontSize = 12;
    model.chkdebug = true;
    model.chkclearonsend = false;
    model.mnuqwipe = true;
    model.mnuautoupdateservers = true;
    model.surbfile.names = {"a.srb", "b.srb"};
    // Rows count from 0, so 1 stands for "b.srb".
    model.surbfile.selected = 1;
    model.includefile.names = {"a.srb"};
    model.includefile.enabled = false;
    model.timerupdateserver = false;
    window.showModel();

    QComboBox* to = combo("to_addr");
    ASSERT_EQ(to->count(), 2);
    EXPECT_EQ(to->itemText(1), "bob@example.org");
    EXPECT_EQ(to->currentText(), "carol@example.org");
    EXPECT_EQ(combo("cbohopselect")->itemText(0), " 2");
    EXPECT_EQ(combo("cbohopselect")->currentText(), "6");
    EXPECT_EQ(window.control<QLineEdit>("subject")->text(), "Hello");
    EXPECT_EQ(window.control<QLineEdit>("refer")->text(), "<id@host>");
    auto* body = window.control<QTextEdit>("msg_body");
    EXPECT_EQ(body->toPlainText(), "line one\nline two");
    EXPECT_DOUBLE_EQ(body->font().pointSizeF(), 12);
    EXPECT_TRUE(window.control<QCheckBox>("chkdebug")->isChecked());
    EXPECT_FALSE(window.control<QPushButton>("chkclearonsend")->isChecked());
    EXPECT_TRUE(window.action("mnuqwipe")->isChecked());
    EXPECT_TRUE(window.action("mnuautoupdateservers")->isChecked());
    EXPECT_FALSE(window.action("mnunoremind")->isChecked());
    auto* surbs = window.control<QListWidget>("surbfile");
    ASSERT_EQ(surbs->count(), 2);
    EXPECT_EQ(surbs->currentItem()->text(), "b.srb");
    EXPECT_FALSE(window.control("includefile")->isEnabled());
    EXPECT_FALSE(window.timerupdateserver().isActive());

    // Showing the model again changes nothing the model did not change.
    window.showModel();
    // A widget signal let through while showing could write the LF form of the body, another row
    // or a list entry back into the model.
    EXPECT_EQ(model.msg_body, "line one\r\nline two");
    EXPECT_EQ(model.surbfile.selected, 1);
    EXPECT_EQ(model.to_addr.text, "carol@example.org");
}

TEST_F(BindingTest, NewEntriesLeaveTheEditBoxAsATypedTextWouldBe) {
    QLineEdit* edit = combo("to_addr")->lineEdit();
    // Taken before the first change of entries, as the measure for every case below.
    const Qt::InputMethodHints hints = edit->inputMethodHints();
    struct Case {
        std::vector<std::string> entries;
        std::string text;
    };
    // The three texts are empty, absent from the list, and equal to the second entry. Even in the
    // last case index 0 is expected, so the current index does not tell which entry the text
    // matches.
    const Case cases[] = {{{"alice@example.org", "bob@example.org"}, ""},
                          {{"dave@example.org"}, "carol@example.org"},
                          {{"erin@example.org", "frank@example.org"}, "frank@example.org"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        model.to_addr = {c.entries, c.text};
        window.showModel();
        EXPECT_EQ(static_cast<int>(c.entries.size()), combo("to_addr")->count());
        EXPECT_EQ(QString::fromStdString(c.text), edit->text());
        EXPECT_EQ(edit->text(), edit->displayText());
        EXPECT_EQ(QLineEdit::Normal, edit->echoMode());
        EXPECT_EQ(hints, edit->inputMethodHints());
        EXPECT_EQ(edit->text().size(), edit->cursorPosition());
        // Qt's own choice of entry for a box whose entries were all replaced.
        EXPECT_EQ(0, combo("to_addr")->currentIndex());
        // Replacing the entries makes the box choose one by itself; that choice must not end up in
        // the model.
        EXPECT_EQ(c.text, model.to_addr.text);
    }
}

TEST_F(BindingTest, ShowingTheModelRaisesNoHandler) {
    // Kill Temp File would report that no Mixminion folder is set, and the scripted prompter
    // expects no box at all.
    model.kill_temp = true;
    // Typing this text would fill newsline as well, as the next test shows. Set in the model and
    // only shown, it must leave newsline empty.
    model.newsgroup.text = "alt.test";
    window.showModel();
    EXPECT_TRUE(window.control<QPushButton>("kill_temp")->isChecked());
    EXPECT_TRUE(model.kill_temp);
    EXPECT_EQ(model.newsline, "");
}

TEST_F(BindingTest, TypedNewsgroupsReachNewsline) {
    keys::type(combo("newsgroup")->lineEdit(), "alt.test,misc.test");
    EXPECT_EQ(model.newsgroup.text, "alt.test,misc.test");
    EXPECT_EQ(model.newsline, "alt.test,misc.test");
}

TEST_F(BindingTest, EditsReachTheModelAtOnce) {
    keys::type(combo("to_addr")->lineEdit(), "x@example.org");
    keys::type(window.control("subject"), "Hi");
    // The typed LF is stored as CR LF, so the model holds "one\r\ntwo".
    keys::type(window.control("msg_body"), "one\ntwo");
    // Each click flips a switch: chksurb and chkqueueonly go on, while chkclearonsend starts on
    // and goes off.
    window.control<QCheckBox>("chksurb")->click();
    window.control<QPushButton>("chkqueueonly")->click();
    window.control<QPushButton>("chkclearonsend")->click();

    EXPECT_EQ(model.to_addr.text, "x@example.org");
    EXPECT_EQ(model.subject, "Hi");
    EXPECT_EQ(model.msg_body, "one\r\ntwo");
    EXPECT_TRUE(model.chksurb);
    EXPECT_TRUE(model.chkqueueonly);
    EXPECT_FALSE(model.chkclearonsend);
}

TEST_F(BindingTest, PickedEntriesReachTheModel) {
    model.cbom2n = {{"None", "@gw.invalid"}, "None"};
    model.includefile.names = {"a.srb", "b.srb"};
    // Fills the widgets first, since an index can be chosen only from entries that are already
    // there.
    window.showModel();

    // Setting the index from code sends the same change signals as a user's pick, so it takes the
    // same way into the model.
    combo("cbom2n")->setCurrentIndex(1);
    window.control<QListWidget>("includefile")->setCurrentRow(1);
    EXPECT_EQ(model.cbom2n.text, "@gw.invalid");
    EXPECT_EQ(model.includefile.selectedName(), "b.srb");
}

}  // namespace
}  // namespace velk::ui

namespace velk::ui {
namespace {

// The Last Hop box tells the capability words of its choice, as the choice changes.
TEST_F(BindingTest, TheLastHopBoxTellsTheWordsOfItsChoice) {
    auto* lasthop = combo("cbolasthop");
    model.cbolasthop = {{"Auto", "frell", "beta"}, "frell"};
    window.showModel();
    EXPECT_EQ(lasthop->toolTip(), "");  // no Update Servers yet
    // One server a line, with its name before the colon and its words behind. The tip shows the
    // line of the chosen server with a blank after the colon and without the line end.
    model.serverlisting = "frell:mbox smtp relay frag\r\nbeta:smtp relay\r\n";
    window.showModel();
    EXPECT_EQ(lasthop->toolTip(), "frell: mbox smtp relay frag");
    // No showModel follows, so the change of choice alone has to renew the tip. Index 2 is "beta";
    // index 0 is "Auto", which has no line in the listing and so gets an empty tip.
    lasthop->setCurrentIndex(2);
    EXPECT_EQ(lasthop->toolTip(), "beta: smtp relay");
    lasthop->setCurrentIndex(0);
    EXPECT_EQ(lasthop->toolTip(), "");
}

}  // namespace
}  // namespace velk::ui
