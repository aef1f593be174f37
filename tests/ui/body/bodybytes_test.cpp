// What Velk puts in the body reaches the client byte for byte, however the editor would show
// it, once the user has typed elsewhere in it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTextCursor>
#include <QTextEdit>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "client/launcher.h"
#include "core/files.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/peekprompter.h"
#include "surb/decode.h"
#include "surb/surbfolder.h"
#include "ui/widgetinput.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

// Each is a body line the editor, left to itself, would change.
struct Odd {
    const char* name;
    std::string text;
};
const Odd kOdd[] = {
    {"non-breaking space", "a\xc2\xa0z"},
    {"line separator", "a\xe2\x80\xa8z"},
    {"paragraph separator", "a\xe2\x80\xa9z"},
    {"bare CR", "a\rz"},
    {"lone CR LF", "\r\n"},
    {"invalid UTF-8", "a\xff\xc3(\xed\xa0\x80z"},
    {"tab", "a\tz"},
    {"NUL", std::string("a\0z", 3)},
};
void PrintTo(const Odd& odd, std::ostream* out) { *out << odd.name; }

// A copied mail long enough to be replied to, with `line` in its body.
std::string mail(const std::string& line) {
    return "From: Ann <ann@example.org>\nSubject: odd\n\nThe line below came as it is:\n" + line +
           "\nand the mail goes on after it.\n";
}

class BodyBytes : public ::testing::TestWithParam<Odd> {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(prog.file("surbs"));
        test::installFakeClient(mix.path());
        model().progdir = prog.path() + "/";
        model().mmdir = model().curdir = mix.path();
        model().cbom2n = {{"None"}, "None"};
        model().cbohopselect.text = "6";
        model().cbofirsthop.text = model().cbolasthop.text = "Auto";
        model().mnuqwipe = true;
        model().surbfile.folder = model().includefile.folder = surbFolder(model());
        model().to_addr.text = "bob@example.org";
        model().subject = "odd bytes";
        window.showModel();
        window.show();
        QApplication::processEvents();
    }
    MainModel& model() { return window.model(); }
    QTextEdit* editor() { return window.control<QTextEdit>("msg_body"); }

    // A key typed at the start of the body, then Send: what tmsg.txt held.
    std::string typeAndSend() {
        editor()->setFocus();
        editor()->moveCursor(QTextCursor::Start);
        keys::type(editor(), "K");
        window.control<QAbstractButton>("sendmsg")->click();
        test::waitForCall(mix.path(), "send");
        std::string sent, error;
        EXPECT_TRUE(readFile(mix.file("tmsg.txt"), sent, error)) << error;
        return sent;
    }

    test::TempDir prog;
    test::TempDir mix;
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    test::Fakes fakes;
    test::PeekingPrompter peek{fakes.prompter};
    Services services{peek, *launcher, fakes.clipboard, fakes.clock};
    MainWindow window{services};
};

TEST_P(BodyBytes, AReplyKeepsEveryByte) {
    fakes.clipboard.value = mail(GetParam().text);
    window.control<QAbstractButton>("cmdreplyclip")->click();
    // The reply itself may end a line at a bare CR; whatever it made must reach the client.
    const std::string shown = model().msg_body;
    EXPECT_EQ("K" + shown + "\r\n", typeAndSend());
}

TEST_P(BodyBytes, ADecodeKeepsEveryByte) {
    peek.onBox = [&](const Box& box) -> std::optional<Answer> {
        if (box.text == kDecodeWaitText) {
            EXPECT_TRUE(test::waitFor([&] { return !test::readInvocations(mix.path()).empty(); }));
        }
        return std::nullopt;
    };
    fakes.clipboard.value =
        "-----BEGIN TYPE III ANONYMOUS MESSAGE-----\nMessage-type: plaintext\n\nbefore " +
        GetParam().text + " after\n-----END TYPE III ANONYMOUS MESSAGE-----\n";
    fakes.prompter.expect(test::msg(kDecodeWaitText));
    window.control<QAbstractButton>("cmddecodesurb")->click();
    const std::string shown = model().msg_body;
    ASSERT_NE(std::string::npos, shown.find(GetParam().text));
    EXPECT_EQ("K" + shown + "\r\n", typeAndSend());
}

// An included reply block goes after the body as it always did; the body before it keeps its
// bytes.
TEST_P(BodyBytes, AnIncludedBlockFollowsTheBodyUnchanged) {
    std::ofstream(prog.file("surbs/a.srb"), std::ios::binary)
        << "-----BEGIN TYPE III REPLY BLOCK-----\r\n";
    fakes.clipboard.value = mail(GetParam().text);
    window.control<QAbstractButton>("cmdreplyclip")->click();
    window.control<QAbstractButton>("chkincsurb")->click();
    model().includefile.selected = 0;
    model().incsurb = "a.srb";
    window.showModel();
    const std::string shown = model().msg_body;
    fakes.prompter.expect(test::msg(
        "Once this message is successfully sent\r\nYou should delete the SURB file: a.srb"));
    const std::string sent = typeAndSend();
    EXPECT_EQ("K" + shown + "\r\n\r\n\r\n", sent.substr(0, shown.size() + 7));
    EXPECT_NE(std::string::npos, sent.find("-----BEGIN TYPE III REPLY BLOCK-----"));
}

INSTANTIATE_TEST_SUITE_P(Odd, BodyBytes, ::testing::ValuesIn(kOdd),
                         [](const ::testing::TestParamInfo<Odd>& row) {
                             std::string name;
                             for (char c : std::string(row.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
}  // namespace velk::ui
