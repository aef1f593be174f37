// Reply To Clipboard and Decode SURB Msg from the window, with the real clipboard, the real
// launcher and the stand-in client.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>

#include "client/launcher.h"
#include "core/files.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/peekprompter.h"
#include "surb/decode.h"
#include "ui/system/qtclipboard.h"
#include "ui/windows/mainwindow.h"
#include "widgetinput.h"

namespace velk::ui {
namespace {

namespace fs = std::filesystem;
using test::msg;

// Joins the real clipboard and launcher to scripted boxes. The tests put their expectations on
// fakes.prompter, while peek stands in front of it so that onBox can look at the window, or wait
// for the client, at the moment a box comes up.
class ReplyFromWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // A platform may give no clipboard to a program without a display.
        QGuiApplication::clipboard()->setText(QStringLiteral("probe"));
        // Text that does not come back unchanged means the clipboard cannot be used. The skip
        // leaves SetUp before the client is installed; TearDown still runs after it.
        if (QGuiApplication::clipboard()->text() != QLatin1String("probe"))
            GTEST_SKIP() << "no clipboard on this platform";
        test::installFakeClient(mix.path());
        model.progdir = prog.path() + "/";
        model.mmdir = model.curdir = mix.path();
        model.cbom2n = {{"None"}, "None"};
        model.cbohopselect.text = "6";
        model.cbofirsthop.text = model.cbolasthop.text = "Auto";
        // With this on, the tests below expect no boxes about wiping. The reply test turns it off
        // to see them.
        model.mnuqwipe = true;
        window.showModel();
        window.show();
        QApplication::processEvents();
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    void copy(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    void click(const char* name) { window.control<QAbstractButton>(name)->click(); }
    QString combo(const char* name) { return window.control<QComboBox>(name)->currentText(); }
    QString line(const char* name) { return window.control<QLineEdit>(name)->text(); }
    QTextEdit* editor() { return window.control<QTextEdit>("msg_body"); }
    std::string file(const char* name) { return mix.file(name); }

    test::TempDir prog;
    test::TempDir mix;
    // Declared before services, which is built from the object it points to; the launcher is also
    // destroyed after the window that uses it.
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    test::Fakes fakes;
    test::PeekingPrompter peek{fakes.prompter};
    QtClipboard clipboard;
    Services services{peek, *launcher, clipboard, fakes.clock};
    MainWindow window{services};
    MainModel& model = window.model();
};

// As a mail program copies it: LF line ends, a name outside ASCII.
const QString kMail = QString::fromUtf8(
    "From: Jos\xc3\xa9 Alvarez <jose@example.org>\n"
    "To: me@example.net\n"
    "Subject: Lunch on Friday\n"
    "Message-ID: <lunch.42@example.org>\n"
    "\n"
    "Noon at the usual place?\n"
    "\n"
    "J.\n");

TEST_F(ReplyFromWindow, ReplyThenSendReachesTheClientAsTheBoxesShow) {
    // Left in the form to show that a reply replaces an unfinished message: the subject must end
    // up as "Re: Lunch on Friday".
    keys::type(window.control("subject"), "half-typed message");
    model.mnuqwipe = false;
    copy(kMail);
    // The first line is made from the Message-ID and From headers, then each body line follows
    // behind a ">". The empty line between the two texts becomes a bare ">", and one more bare ">"
    // closes the quote.
    const QString quoted = QString::fromUtf8(
        "In <lunch.42@example.org> Jos\xc3\xa9 Alvarez <jose@example.org> wrote:\n"
        ">Noon at the usual place?\n"
        ">\n"
        ">J.\n"
        ">\n");
    const std::string work = file("tms1.txt");
    bool shownAtWipe = false;
    // Returning nullopt gives no answer of its own, so the Yes to the wipe question comes from the
    // script below.
    peek.onBox = [&](const Box& box) -> std::optional<Answer> {
        // The window shows the model before every box, as the program's prompter has it.
        window.showModel();
        // This title with Yes and No picks out the wipe question. The quote and the address must
        // already be in the window by then, so the user can see the reply before agreeing to wipe
        // the file it came from.
        if (box.title == "Velk" && box.buttons == Buttons::YesNo)
            shownAtWipe =
                editor()->toPlainText() == quoted && combo("to_addr") == "jose@example.org";
        return std::nullopt;
    };
    // Three boxes in this order: the question, the size and the result. The size is counted in
    // UTF-8 bytes, where the accented letter takes two, and is two more than the text copied.
    fakes.prompter.expectAll(
        {msg("File selected is " + work + "\r\n\r\nSure to wipe??", "Velk", Buttons::YesNo,
             Icon::Critical, Answer::Yes),
         msg("file is  " + std::to_string(kMail.toUtf8().size() + 2) + " bytes long"),
         msg(work + " Wiped")});

    click("cmdreplyclip");

    EXPECT_TRUE(shownAtWipe);
    EXPECT_EQ("jose@example.org", combo("to_addr"));
    EXPECT_EQ("Re: Lunch on Friday", line("subject"));
    EXPECT_EQ("<lunch.42@example.org>", line("refer"));
    EXPECT_EQ("", combo("newsgroup"));
    EXPECT_EQ(quoted, editor()->toPlainText());
    EXPECT_FALSE(fs::exists(work));

    // The answer goes on top, above the quote.
    editor()->setFocus();
    // The cursor is put at the start by hand so that the typed answer lands above the quote
    // wherever the reply left it.
    editor()->moveCursor(QTextCursor::Start);
    keys::type(editor(), "Fine by me.\n\n");
    // The peek was there for the wipe question. Without it, sending runs with no extra showModel()
    // to hide a missing refresh in the window.
    peek.onBox = nullptr;
    click("sendmsg");

    // The real launcher starts the client as a process of its own, so its record of the call may
    // appear some time after the click returns.
    auto calls = test::waitForCall(mix.path(), "send");
    ASSERT_EQ(1u, calls.size());
    // Auto at both ends with 6 hops becomes "*6", and the refer box becomes --references. The
    // newsgroup is empty and adds no argument.
    const std::vector<std::string> want = {"send",
                                           "-D",
                                           "no",
                                           "--subject=Re: Lunch on Friday",
                                           "-t",
                                           "jose@example.org",
                                           "-i",
                                           file("tmsg.txt"),
                                           "-P",
                                           "*6",
                                           "--references=<lunch.42@example.org>"};
    EXPECT_EQ(want, calls[0].args);
    std::string body, error;
    ASSERT_TRUE(readFile(file("tmsg.txt"), body, error)) << error;
    // Each LF of the editor is written as CRLF, and one more CRLF is added at the end. The text
    // already ended in a line break after the last ">", so the file closes with an empty line.
    EXPECT_EQ(
        "Fine by me.\r\n\r\n"
        "In <lunch.42@example.org> Jos\xc3\xa9 Alvarez <jose@example.org> wrote:\r\n"
        ">Noon at the usual place?\r\n"
        ">\r\n"
        ">J.\r\n"
        ">\r\n"
        "\r\n",
        body);
}

TEST_F(ReplyFromWindow, TooShortCopyShowsItsLengthOverAClearedForm) {
    keys::type(window.control("subject"), "draft");
    keys::type(editor(), "draft body");
    copy(QStringLiteral("Subject: short\n\nhi"));
    // The 18 bytes are 14 for "Subject: short", two line feeds and "hi". Line feeds count as one
    // byte here, not as CRLF.
    fakes.prompter.expect(
        msg("The Clipboard only contains 18 bytes of data.\r\nThis is not long enough to be a "
            "message.\r\n\r\nTry Re-Copying the message you're replying to"));

    click("cmdreplyclip");

    // The draft is gone although the copy was refused: the form is cleared before the length is
    // complained about.
    EXPECT_EQ("", line("subject"));
    EXPECT_EQ("", editor()->toPlainText());
    EXPECT_FALSE(fs::exists(file("tms1.txt")));
}

TEST_F(ReplyFromWindow, DecodesAppendUntilTheFormIsCleared) {
    int decodes = 0;
    peek.onBox = [&](const Box& box) -> std::optional<Answer> {
        if (box.text != kDecodeWaitText) return std::nullopt;
        // The record of calls keeps the earlier ones, so the wait is for a running total. The
        // second box needs two decode calls on record; waiting for just one would let it pass on
        // the first.
        ++decodes;  // the user waits for the client's window to finish
        EXPECT_TRUE(test::waitFor([&] {
            int n = 0;
            for (const auto& c : test::readInvocations(mix.path()))
                n += !c.args.empty() && c.args[0] == "decode";
            return n >= decodes;
        }));
        return std::nullopt;
    };
    // The body must bring its own final line break, since the END line is joined directly to it.
    auto encoded = [](const char* body) {
        return QStringLiteral(
                   "-----BEGIN TYPE III ANONYMOUS MESSAGE-----\n"
                   "Message-type: plaintext\n\n") +
               QString::fromUtf8(body) +
               QStringLiteral("-----END TYPE III ANONYMOUS MESSAGE-----\n");
    };

    copy(encoded("first reply\n"));
    fakes.prompter.expect(msg(kDecodeWaitText));
    click("cmddecodesurb");
    EXPECT_EQ("first reply\n", editor()->toPlainText());

    // Clear Message empties only the editor: the next decode brings the first one back.
    click("cmdclrmsg");
    copy(encoded("second, \"quoted\"\n"));
    fakes.prompter.expect(msg(kDecodeWaitText));
    click("cmddecodesurb");
    // Shows that the decoded text is kept apart from the editor: the click on Clear Message
    // emptied the box, yet the first reply is back in front of the second.
    EXPECT_EQ("first reply\nsecond, \"quoted\"\n", editor()->toPlainText());
    // The model holds CRLF line ends while the editor shows the same text with LF, so the two are
    // compared with different strings.
    EXPECT_EQ("first reply\r\nsecond, \"quoted\"\r\n", model.msg_body);
    // Both scratch files are gone without a question, as mnuqwipe is on and no wipe box was
    // expected.
    EXPECT_FALSE(fs::exists(file("tms1.txt")));
    EXPECT_FALSE(fs::exists(file("velkout.txt")));
}

}  // namespace
}  // namespace velk::ui
