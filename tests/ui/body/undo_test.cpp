// Velk's own changes of the body go through the editor's undo stack: Ctrl+Z brings back the
// draft that a listing, a reply, a decoded message or a clearing replaced.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "client/launcher.h"
#include "support/fakeclient_helpers.h"
#include "surb/decode.h"
#include "surb/surbfolder.h"
#include "ui/body/bodyhistory.h"
#include "ui/widgetinput.h"
#include "ui/windowprompter.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

using test::msg;

// Sends key events to the message body and checks that replaced text can be stepped back to and
// forward again. The fixture builds a real MainWindow over a fake client in a temporary folder,
// with scripted message boxes and clipboard; its tests type a draft, set off one of the window's
// actions, then press Ctrl+Z or Ctrl+Y or use the context menu, comparing the editor's text and
// often the model's msg_body too. The BodyHistory tests do without the window: they attach a
// history to a bare QTextEdit and look at its size limit, the documents it holds back and their
// wrapping.
class Undo : public ::testing::Test {
  protected:
    void SetUp() override {
        test::installFakeClient(mix.path());
        std::filesystem::create_directory(prog.file("surbs"));
        // The temporary stream closes at the end of this statement, so the block is complete on
        // disk before rereadSurbLists runs.
        std::ofstream(prog.file("surbs/a.srb")) << "-----BEGIN TYPE III REPLY BLOCK-----\r\n"
                                                   "Version: 0.2\r\n\r\nQUJD\r\n"
                                                   "-----END TYPE III REPLY BLOCK-----\r\n";
        model.progdir = prog.path() + kSep;
        model.mmdir = model.curdir = mix.path();
        model.mnuqwipe = true;
        model.surbfile.folder = model.includefile.folder = surbFolder(model);
        rereadSurbLists(model);
        // The window is built from services that refer to the prompter, so the prompter can only
        // be told of the window once both exist.
        prompter.window = &window;
        window.showModel();
        window.show();
        QApplication::processEvents();
    }
    QTextEdit* body() { return window.control<QTextEdit>("msg_body"); }
    void replyOverADraft();

    // Declaration order counts here: the prompter needs mix, services needs the prompter and
    // launcher, window needs services, and model is a reference into window. Destruction runs the
    // other way, so the window goes before what it was given.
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

constexpr const char* kReply =
    "From: alice@example.org\r\nSubject: Hello\r\n\r\nHi there, this is a "
    "message long enough to be one, with a second line\r\nand a third.\r\n";

// Leaves the reply showing with the typed draft one step behind it, the starting point for the
// tests that call this.
void Undo::replyOverADraft() {
    body()->setFocus();
    keys::type(body(), "Half a draft");
    clipboard.value = kReply;
    window.control<QAbstractButton>("cmdreplyclip")->click();
    QApplication::processEvents();
}

// All cases share one window and run in turn, so each starts by emptying the body and typing the
// same draft, and ends by clearing what it left behind.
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
             // Expectations are queued before the trigger, because the boxes may come up while the
             // action is still running.
             prompter.awaitCommand("inspect-queue");
             prompter.expect(msg(kWaitText, kWaitTitle));
             window.action("inspectqueue")->trigger();
         }},
        {"Inspect SURB",
         [&] {
             model.chksurb = true;
             // Row 0 is a.srb, the one file SetUp put in the folder; showModel then carries the
             // choice into the controls before the action reads it.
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
             // Holds back the answer to the decode box until the fake client has been called, so
             // that the wait does not end before there is a result.
             prompter.atBox = [&](const Box& box) {
                 if (box.text == kDecodeWaitText) test::waitForCall(mix.path(), "decode");
             };
             prompter.expect(msg(kDecodeWaitText));
             window.control<QAbstractButton>("cmddecodesurb")->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // QTextEdit's clear() also empties the document's own undo history, so Ctrl+Z cannot
        // wander into typing from the case before.
        body()->clear();
        body()->setFocus();
        keys::type(body(), "Half a draft");
        c.act();
        QApplication::processEvents();
        EXPECT_TRUE(prompter.done()) << prompter.pending();
        // Shows that the action really replaced the draft; otherwise the undo below would have
        // nothing to bring back.
        EXPECT_NE(QString("Half a draft"), body()->toPlainText());
        // Clicking a button or showing a box may have moved the focus away from the body.
        body()->setFocus();
        QTest::keyClick(body(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(QString("Half a draft"), body()->toPlainText());
        EXPECT_EQ("Half a draft", window.model().msg_body);
        prompter.atBox = nullptr;
        model.bodytext.clear();
    }
}

TEST_F(Undo, EachOfVelksChangesIsAStepOfItsOwnBackToTheDraft) {
    // Clear Message empties the body, so the reply goes into an empty editor: the draft before
    // the clearing is still two steps back.
    body()->setFocus();
    keys::type(body(), "Half a draft");
    window.control<QAbstractButton>("cmdclrmsg")->click();
    clipboard.value = kReply;
    window.control<QAbstractButton>("cmdreplyclip")->click();
    QApplication::processEvents();
    ASSERT_TRUE(body()->toPlainText().startsWith("In  alice@example.org wrote:"));
    body()->setFocus();
    QTest::keyClick(body(), Qt::Key_Z, Qt::ControlModifier);
    // The emptied body is a step in its own right, so the first Ctrl+Z stops there and only the
    // second reaches the draft.
    EXPECT_EQ(QString(), body()->toPlainText());
    QTest::keyClick(body(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QString("Half a draft"), body()->toPlainText());
    EXPECT_EQ("Half a draft", window.model().msg_body);
}

// The steps are draft, reply, then reply with "Thanks" typed into it. The six letters form one
// undo step, so two Ctrl+Z lead back to the draft and two Ctrl+Y lead forward to the typed text.
TEST_F(Undo, TypingIsUndoneFirstAndRedoGoesForwardAgain) {
    replyOverADraft();
    const QString reply = body()->toPlainText();
    const std::string replyBytes = window.model().msg_body;
    body()->setFocus();
    keys::type(body(), "Thanks");
    QTest::keyClick(body(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(reply, body()->toPlainText());
    QTest::keyClick(body(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QString("Half a draft"), body()->toPlainText());
    QTest::keyClick(body(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(reply, body()->toPlainText());
    // The model must get back the same bytes as before, not merely text that looks alike in the
    // editor.
    EXPECT_EQ(replyBytes, window.model().msg_body);
    QTest::keyClick(body(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(body()->toPlainText().startsWith("Thanks"));

    // Typing after going back drops what lay ahead, as in any editor.
    QTest::keyClick(body(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(body(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(QString("Half a draft"), body()->toPlainText());
    keys::type(body(), "!");
    const QString typed = body()->toPlainText();
    // Twelve characters of draft and the one just typed; where the caret stood does not matter.
    ASSERT_EQ(13, typed.size());
    QTest::keyClick(body(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(typed, body()->toPlainText());
}

TEST_F(Undo, TheContextMenusUndoBringsBackTheDraft) {
    replyOverADraft();
    bool enabled = false, found = false;
    // Queued before the event is sent, so it runs while the menu is open: inside sendEvent if the
    // menu blocks there, otherwise in the processEvents that follows.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) {
            if (a->objectName() != QLatin1String("edit-undo")) continue;
            found = true;
            // Read before the menu closes and kept apart from found, so a failure tells a missing
            // entry from a disabled one.
            enabled = a->isEnabled();
            menu->close();
            if (enabled) a->trigger();
            return;
        }
        // The menu has to close even when the entry is not there, or a blocking one would hang the
        // test.
        menu->close();
    });
    QWidget* viewport = body()->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &event);
    QApplication::processEvents();
    ASSERT_TRUE(found);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(QString("Half a draft"), body()->toPlainText());
    EXPECT_EQ("Half a draft", window.model().msg_body);
}

// The limit is 25 characters held back, each text counting one more than its letters. "first",
// "second" and "third" make 6 + 7 + 6 = 19 and fit; the twenty x bring it to 40, and dropping from
// the oldest gives 34, 27 and at last 21.
TEST(BodyHistory, LetsTheOldestGoOnceThoseHeldBackHoldTooMuch) {
    QTextEdit editor;
    BodyHistory history(editor, 25);
    editor.setPlainText("first");
    for (const char* text : {"second", "third", "xxxxxxxxxxxxxxxxxxxx", "last"})
        history.replace(QString::fromLatin1(text));
    auto undo = [&] {
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        return editor.toPlainText();
    };
    // Twenty-one and six characters would be more than 25: "third" and what lay behind it go.
    EXPECT_EQ(QString("xxxxxxxxxxxxxxxxxxxx"), undo());
    EXPECT_EQ(QString("xxxxxxxxxxxxxxxxxxxx"), undo());
}

// With a limit of 1 even "newer" is too long, yet the text replaced last stays; only "a draft"
// behind it is let go, so the second Ctrl+Z changes nothing.
TEST(BodyHistory, KeepsTheOneReplacedLastHoweverLong) {
    QTextEdit editor;
    BodyHistory history(editor, 1);
    editor.setPlainText("a draft");
    history.replace("newer");
    history.replace("newest");
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QString("newer"), editor.toPlainText());
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QString("newer"), editor.toPlainText());
}

// A document waiting behind the one shown is not laid out in the meantime: its layout would
// go on working through it from the event loop and keep every line's layout.
TEST(BodyHistory, ADocumentHeldBackHasNoLayout) {
    QTextEdit editor;
    editor.resize(300, 200);
    editor.show();
    BodyHistory history(editor);
    editor.setPlainText(QStringLiteral("line\n").repeated(2000));
    QApplication::processEvents();
    history.replace("the reply");
    QApplication::processEvents();
    int held = 0;
    // Documents held back are children of the editor, as is a layout of its document, which lets
    // both be found from outside.
    for (QTextDocument* document : editor.findChildren<QTextDocument*>()) {
        if (document == editor.document()) continue;
        ++held;
        EXPECT_EQ(nullptr, document->findChild<QAbstractTextDocumentLayout*>());
    }
    // Without this count the loop could pass by having found no document to check.
    EXPECT_EQ(1, held);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(editor.toPlainText().startsWith("line\nline\n"));
    // Coming back into view gives the document a layout again.
    EXPECT_NE(nullptr, editor.document()->findChild<QAbstractTextDocumentLayout*>());
}

// Each document keeps the wrapping its text was given when it comes back by Ctrl+Z or redo.
TEST(BodyHistory, AWordFarWiderThanTheEditorIsWrappedAnywhereAndOtherTextAtWordsAgain) {
    QTextEdit editor;
    editor.resize(300, 200);
    editor.show();
    BodyHistory history(editor);
    const QTextOption::WrapMode byWords = editor.wordWrapMode();
    // If the editor wrapped anywhere from the start, the comparisons below could not tell the two
    // modes apart.
    ASSERT_NE(QTextOption::WrapAnywhere, byWords);
    // The mode is held both by the editor and by its document's default option; each look checks
    // that the two agree.
    auto wrap = [&] {
        EXPECT_EQ(editor.wordWrapMode(), editor.document()->defaultTextOption().wrapMode());
        return editor.wordWrapMode();
    };
    history.replace("In <1@x> A wrote:\n>" + QString(100000, 'x'));
    EXPECT_EQ(QTextOption::WrapAnywhere, wrap());
    history.replace("a short reply");
    EXPECT_EQ(byWords, wrap());
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QTextOption::WrapAnywhere, wrap());
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(QString("a short reply"), editor.toPlainText());
    EXPECT_EQ(byWords, wrap());
}

}  // namespace
}  // namespace velk::ui
