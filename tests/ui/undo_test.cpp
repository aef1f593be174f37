// Velk's own changes of the body go through the editor's undo stack: Ctrl+Z brings back the
// draft that a listing, a reply, a decoded message or a clearing replaced.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "client/launcher.h"
#include "support/fakeclient_helpers.h"
#include "surb/decode.h"
#include "surb/surbfolder.h"
#include "ui/mainwindow.h"
#include "widgetinput.h"
#include "windowprompter.h"

namespace velk::ui {
namespace {

using test::msg;

// Types a draft into the body of a real window, lets one action replace it, and checks that a
// single Ctrl+Z brings it back both in the widget and in the model. The actions run against a fake
// client and a scripted prompter, which has the window show its model before each box. All cases
// share one window with no new set-up between them, so each begins by emptying the body.
class Undo : public ::testing::Test {
  protected:
    void SetUp() override {
        test::installFakeClient(mix.path());
        std::filesystem::create_directory(prog.file("surbs"));
        // Has to be on disk before rereadSurbLists looks for it; the Inspect SURB case then picks
        // it as row 0.
        std::ofstream(prog.file("surbs/a.srb")) << "-----BEGIN TYPE III REPLY BLOCK-----\r\n"
                                                   "Version: 0.2\r\n\r\nQUJD\r\n"
                                                   "-----END TYPE III REPLY BLOCK-----\r\n";
        model.progdir = prog.path() + kSep;
        model.mmdir = model.curdir = mix.path();
        model.mnuqwipe = true;
        model.surbfile.folder = model.includefile.folder = surbFolder(model);
        rereadSurbLists(model);
        // window is declared after prompter, so the pointer can be set only here. Without it the
        // boxes would come up with no showModel before them.
        prompter.window = &window;
        window.showModel();
        window.show();
        QApplication::processEvents();
    }
    QTextEdit* body() { return window.control<QTextEdit>("msg_body"); }

    test::TempDir prog;
    test::TempDir mix;
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    test::WindowPrompter prompter{mix.path()};
    test::FakeClipboard clipboard;
    test::FixedClock clock;
    Services services{prompter, *launcher, clipboard, clock};
    MainWindow window{services};
    MainModel& model = window.model();
};

TEST_F(Undo, CtrlZBringsBackTheDraftEachActionReplaced) {
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"Clear Message", [&] { window.control<QAbstractButton>("cmdclrmsg")->click(); }},
        {"Reset form", [&] { window.control<QAbstractButton>("resetform")->click(); }},
        {"Reply To Clipboard",
         [&] {
             clipboard.value =
                 "From: alice@example.org\r\nSubject: Hello\r\n\r\nHi there, this is a "
                 "message long enough to be one, with a second line\r\nand a third.\r\n";
             window.control<QAbstractButton>("cmdreplyclip")->click();
         }},
        {"Inspect Queue",
         [&] {
             prompter.awaitCommand("inspect-queue");
             prompter.expect(msg(kWaitText, kWaitTitle));
             window.action("inspectqueue")->trigger();
         }},
        {"Inspect SURB",
         [&] {
             // Set in the model and not by clicks, so showModel has to carry the choice into the
             // widgets before the action runs.
             model.chksurb = true;
             model.surbfile.selected = 0;
             model.replysurb = "a.srb";
             window.showModel();
             prompter.awaitCommand("inspect-surbs");
             prompter.expect(msg(kWaitText, kWaitTitle));
             window.action("inspectsurb")->trigger();
         }},
        {"Decode SURB Msg",
         [&] {
             clipboard.value =
                 "-----BEGIN TYPE III ANONYMOUS MESSAGE-----\r\nMessage-type: plaintext\r\n\r\n"
                 "Decoded words\r\n-----END TYPE III ANONYMOUS MESSAGE-----\r\n";
             // The hook runs before the box is answered, so the wait box stays up until the fake
             // client has had its decode call.
             prompter.atBox = [&](const Box& box) {
                 if (box.text == kDecodeWaitText) test::waitForCall(mix.path(), "decode");
             };
             prompter.expect(msg(kDecodeWaitText));
             window.control<QAbstractButton>("cmddecodesurb")->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // QTextEdit::clear also drops the undo history, so Ctrl+Z cannot reach back into the case
        // before.
        body()->clear();
        body()->setFocus();
        keys::type(body(), "Half a draft");
        c.act();
        QApplication::processEvents();
        EXPECT_TRUE(prompter.done()) << prompter.pending();
        EXPECT_NE(QString("Half a draft"), body()->toPlainText());
        body()->setFocus();
        // Pressed once only: an action that emptied the body and filled it again as two undo steps
        // would leave it empty here.
        QTest::keyClick(body(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(QString("Half a draft"), body()->toPlainText());
        EXPECT_EQ("Half a draft", window.model().msg_body);
        prompter.atBox = nullptr;
        model.bodytext.clear();
    }
}

}  // namespace
}  // namespace velk::ui
