// Sending and the SURB choices, driven from the window as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "client/launcher.h"
#include "core/files.h"
#include "core/gateways.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "surb/surbfolder.h"
#include "ui/windows/mainwindow.h"
#include "widgetinput.h"

namespace velk::ui {
namespace {

class SendFromWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(mix);
        std::filesystem::create_directory(prog.file("surbs"));
        test::installFakeClient(mix);
        model.progdir = prog.path() + kSep;
        model.mmdir = model.curdir = mix;
        model.cbom2n = {{"None"}, "None"};
        model.cbohopselect.text = "6";
        model.cbofirsthop.text = model.cbolasthop.text = "Auto";
        model.mnuqwipe = true;
        model.surbfile.folder = model.includefile.folder = surbFolder(model);
        window.showModel();
        window.show();
        QApplication::processEvents();
    }
    // The lists do not follow the folder by themselves: after the file is written they are reread
    // into the model, and the window is then shown the new model.
    void surb(const std::string& name) {
        std::ofstream(prog.file("surbs/" + name)) << "-----BEGIN TYPE III REPLY BLOCK-----\r\n";
        rereadSurbLists(model);
        window.showModel();
    }
    QComboBox* combo(const char* name) { return window.control<QComboBox>(name); }
    void click(const char* name) { window.control<QAbstractButton>(name)->click(); }

    test::TempDir prog;
    test::TempDir parent;
    // Its initial value comes from parent, so it has to be declared after it. The folder itself
    // does not exist until SetUp creates it, which must come before the client is installed there.
    std::string mix = parent.file("mix");
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    test::Fakes fakes;
    Services services{fakes.prompter, *launcher, fakes.clipboard, fakes.clock};
    MainWindow window{services};
    MainModel& model = window.model();
};

TEST_F(SendFromWindow, TypedMessageReachesTheClient) {
    // An editable combo box takes its typing through the line edit inside it.
    keys::type(combo("to_addr")->lineEdit(), "bob@example.org");
    keys::type(window.control("subject"), "Hi Bob");
    keys::type(window.control("msg_body"), "First line\nSecond line");

    click("sendmsg");

    auto calls = test::waitForCall(mix, "send");
    ASSERT_EQ(1u, calls.size());
    // Auto at both ends with 6 hops gives "*6". The refer box was left empty, so there is no
    // --references here.
    const std::vector<std::string> want = {
        "send", "-D", "no", "--subject=Hi Bob", "-t", "bob@example.org", "-i", mix + "/tmsg.txt",
        "-P",   "*6"};
    EXPECT_EQ(want, calls[0].args);
    std::string body, error;
    ASSERT_TRUE(readFile(mix + "/tmsg.txt", body, error));
    // LF becomes CRLF, and the last line gets a line end it did not have in the editor.
    EXPECT_EQ("First line\r\nSecond line\r\n", body);
    // Clear Form when Sending starts pressed.
    EXPECT_EQ("", combo("to_addr")->currentText().toStdString());
    QWidget* focused = QApplication::focusWidget();
    // An editable combo box and its line edit share the focus, so Qt may report either one.
    EXPECT_TRUE(focused == combo("to_addr") || focused == combo("to_addr")->lineEdit());
}

TEST_F(SendFromWindow, SurbReplyChoiceAndDeletion) {
    surb("a.srb");
    surb("b.srb");
    auto* list = window.control<QListWidget>("surbfile");
    // Row 1 is b.srb, the second of the two files.
    list->setCurrentRow(1);
    EXPECT_EQ("", model.replysurb);  // the box is not ticked yet
    // Ticking the box takes up the row chosen earlier. From then on a change of row changes the
    // reply SURB at once, as the next lines show with a.srb.
    click("chksurb");
    EXPECT_TRUE(model.chksurb);
    EXPECT_EQ("b.srb", model.replysurb);
    list->setCurrentRow(0);
    EXPECT_EQ("a.srb", model.replysurb);

    // The expectation goes in before the click, because the question is asked and answered Yes
    // while click() is still running.
    fakes.prompter.expect(test::msg(
        "This will Delete the selected SURB file.  Are you Certain you want to delete it and "
        "that you have the right one?  This command CANNOT be reversed.",
        "Confirm SURBfile Delete", Buttons::YesNo, Icon::Information, Answer::Yes));
    click("cmddelsurbfile");
    EXPECT_FALSE(fileExists(prog.file("surbs/a.srb")));
    EXPECT_EQ(1, list->count());
    // The deleted file was the one chosen for the reply, so the tick goes with it, although b.srb
    // is still in the list.
    EXPECT_FALSE(window.control<QCheckBox>("chksurb")->isChecked());
}

TEST_F(SendFromWindow, APlaceholderGatewayIsRefused) {
    if (!placeholderGateway(1)) GTEST_SKIP() << "this build has a real domain for gateway 1";
    // The list is replaced in the model and shown before index 1 is chosen, so that this index is
    // the gateway and not an entry from SetUp.
    model.cbom2n.entries = {"None", gatewayEntry(1)};
    window.showModel();
    combo("cbom2n")->setCurrentIndex(1);
    keys::type(combo("newsgroup")->lineEdit(), "alt.test");
    keys::type(window.control("subject"), "post");
    keys::type(window.control("msg_body"), "body");
    fakes.prompter.expect(test::msg(
        "There is no real address for the gateway " + gatewayEntry(1) +
            ", so nothing can be posted through it.\r\n\r\nSet the gateway's domain under "
            "Help | Config (Mail2News Gateways). Nothing was sent.",
        kProgramTitle, Buttons::Ok, Icon::Critical));

    click("sendmsg");

    // The refusal comes before the message file is written and before the client is started. The
    // body also stays in the form, unlike after a message that went out, so the user can set the
    // domain and send again.
    EXPECT_FALSE(fileExists(mix + "/tmsg.txt"));
    EXPECT_TRUE(test::readInvocations(mix).empty());
    EXPECT_EQ("body", model.msg_body);
}

TEST_F(SendFromWindow, AddButtonsKeepTheEntriesAndSave) {
    keys::type(combo("newsgroup")->lineEdit(), "alt.test");
    click("cmdnewsadd");
    // Pressed a second time with the same text still in the box, to settle what a repeated add
    // does: after both clicks the list must hold two entries.
    click("cmdnewsadd");
    EXPECT_EQ(2, combo("newsgroup")->count());
    // The settings file appears although the program has not exited, so adding an entry saves by
    // itself.
    EXPECT_TRUE(fileExists(prog.file("velk.ini")));
}

}  // namespace
}  // namespace velk::ui
