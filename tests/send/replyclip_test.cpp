// Reply To Clipboard: the refusals, the work file and what the form shows afterwards.
#include "send/replyclip.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "send/replyparse.h"
#include "support/fakes.h"
#include "support/peekprompter.h"
#include "support/systemtext.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::msg;

// The text ends in a line break of its own. The work file adds another, which is why the quoted
// body in the tests below ends with a lone ">" line.
const std::string kMessage =
    "From: Alice <alice@example.org>\n"
    "Newsgroups: alt.test\n"
    "Subject: Lunch\n"
    "Message-ID: <lunch@example.org>\n"
    "\n"
    "Noon at the usual place?\n";

// Each test starts with a form full of old values, so that a field the click forgets to clear
// shows up as leftover text and not as a lucky empty string.
class ReplyClip : public ::testing::Test {
  protected:
    ReplyClip() {
        m.progdir = dir.path() + kSep;
        m.mmdir = m.curdir = dir.path();
        // Wiping asks nothing unless a test turns this off, so most tests here script no box for
        // the work file.
        m.mnuqwipe = true;
        // Left from an earlier message: the reply starts from a cleared form.
        m.to_addr.text = "old@example.org";
        m.subject = "old subject";
        m.refer = "<old@x>";
        m.setNewsgroupText("alt.old");
        m.msg_body = m.bodytext = "old body";
        m.replyfrom = "Old <old@example.org>";
    }
    std::string work() const { return inFolder(dir.path(), "tms1.txt"); }
    // Covers the visible fields and their shadows alike: newsline beside newsgroup, bodytext
    // beside msg_body, and the sender remembered in replyfrom.
    void expectCleared() {
        EXPECT_EQ("", m.to_addr.text);
        EXPECT_EQ("", m.subject);
        EXPECT_EQ("", m.refer);
        EXPECT_EQ("", m.newsgroup.text);
        EXPECT_EQ("", m.newsline);
        EXPECT_EQ("", m.msg_body);
        EXPECT_EQ("", m.bodytext);
        EXPECT_EQ("", m.replyfrom);
    }

    test::TempDir dir;
    test::Fakes f;
    // The order of these members matters: peek wraps the prompter inside f, and s is built from
    // peek, so each must exist before the next. Boxes raised through s pass peek first and then
    // reach the script in f.
    test::PeekingPrompter peek{f.prompter};
    Services s{peek, f.launcher, f.clipboard, f.clock};
    MainModel m;
};

TEST_F(ReplyClip, RefusedCopiesLeaveOnlyAClearedForm) {
    const struct {
        const char* name;
        std::string copy;
        std::string text;
    } cases[] = {
        {"empty", "", "The Clipboard is empty."},
        {"94 characters", std::string(94, 'x'), clipboardTooShortText(94)},
        // Counted in characters: 94 of them take 188 bytes here.
        {"94 two-byte characters",
         [] {
             std::string t;
             for (int i = 0; i < 94; ++i) t += "\xc3\xa9";
             return t;
         }(),
         clipboardTooShortText(94)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.clipboard.value = c.copy;
        // The round before left the form cleared, so two fields are filled again; without this the
        // later rounds would not show that a refusal clears them.
        m.to_addr.text = "old@example.org";
        m.replyfrom = "Old";
        f.prompter.expect(msg(c.text));
        cmdreplyclipClick(m, s);
        expectCleared();
        EXPECT_FALSE(fs::exists(work()));
    }
}

// Each copy of a reply this large costs its size again, and the editor several times over: a
// copy above the limit is refused before the form loses anything; one at the limit is taken.
TEST_F(ReplyClip, CopiesAboveTheLongestReplyAreRefusedBeforeTheFormIsCleared) {
    const std::string head = "Subject: big\n\n";
    f.clipboard.value = head + std::string(kLongestReply + 1 - head.size(), 'x');
    f.prompter.expect(msg(clipboardTooLongText(kLongestReply + 1)));
    cmdreplyclipClick(m, s);
    EXPECT_EQ("old subject", m.subject);
    EXPECT_EQ("old body", m.msg_body);
    EXPECT_EQ("Old <old@example.org>", m.replyfrom);
    EXPECT_FALSE(fs::exists(work()));

    f.clipboard.value.pop_back();
    cmdreplyclipClick(m, s);
    EXPECT_EQ("Re: big", m.subject);
    // Compared as a whole, so that a failure does not print 32 MiB.
    EXPECT_TRUE(m.msg_body ==
                "In   wrote:\r\n>" + std::string(kLongestReply - head.size(), 'x') + "\r\n");
}

TEST_F(ReplyClip, NinetyFiveCharactersAreTaken) {
    // The header takes 14 characters, 10 for "Subject: s" and 4 for the two line ends, so 81 more
    // make exactly 95, one above the longest copy that is refused.
    f.clipboard.value = "Subject: s\r\n\r\n" + std::string(95 - 14, 'x');
    cmdreplyclipClick(m, s);
    EXPECT_EQ("Re: s", m.subject);
    // With no message id and no sender, the blanks around both remain, hence three between "In"
    // and "wrote:". The copy has no final line end, so no empty quoted line follows.
    EXPECT_EQ("In   wrote:\r\n>" + std::string(81, 'x') + "\r\n", m.msg_body);
}

TEST_F(ReplyClip, FillsTheFormThroughAPrivateWorkFileAndWipesIt) {
    m.mnuqwipe = false;  // so the wipe asks, and the test can look while it does
    f.clipboard.value = kMessage;
    const std::string body =
        "In <lunch@example.org> Alice <alice@example.org> wrote:\r\n"
        ">Noon at the usual place?\r\n"
        ">\r\n";
    // The work file holds the copy plus one CRLF, with the LF line ends inside it unchanged. Its
    // size is what the second box reports.
    const std::string onDisk = kMessage + "\r\n";
    f.prompter.expectAll({
        msg("File selected is " + work() + "\r\n\r\nSure to wipe??", "Velk", Buttons::YesNo,
            Icon::Critical, Answer::Yes),
        msg("file is  " + std::to_string(onDisk.size()) + " bytes long"),
        msg(work() + " Wiped"),
    });
    // Only the first box is examined: it is the question itself, so the file must still be whole
    // then. Once Yes is answered the wipe may change or remove it.
    bool looked = false;
    peek.onBox = [&](const Box&) -> std::optional<Answer> {
        if (looked) return std::nullopt;
        looked = true;
        std::string text, error;
        EXPECT_TRUE(readFile(work(), text, error)) << error;
        EXPECT_EQ(onDisk, text);
        // Compared for equality, so an extra group or other bit fails as well; skipped where the
        // platform does not keep files to their owner this way.
        if (kOwnerOnlyFiles) {
            EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
                      fs::status(work()).permissions());
        }
        // The editor is filled before the wipe asks its question.
        EXPECT_EQ(body, m.msg_body);
        // No answer is given here, which leaves the scripted Yes to decide.
        return std::nullopt;
    };

    cmdreplyclipClick(m, s);

    // Without this, a click that raised no box would skip every check inside the callback
    // unnoticed.
    EXPECT_TRUE(looked);
    EXPECT_EQ("alice@example.org", m.to_addr.text);
    EXPECT_EQ("alt.test", m.newsgroup.text);
    EXPECT_EQ("alt.test", m.newsline);
    EXPECT_EQ("Re: Lunch", m.subject);
    EXPECT_EQ("<lunch@example.org>", m.refer);
    EXPECT_EQ("Alice <alice@example.org>", m.replyfrom);
    EXPECT_EQ(body, m.bodytext);
    EXPECT_EQ(body, m.msg_body);
    EXPECT_EQ("to_addr", m.focus);
    EXPECT_FALSE(fs::exists(work()));
    EXPECT_TRUE(f.launcher.launches.empty());
}

TEST_F(ReplyClip, HeadersMissingFromTheCopyStayEmpty) {
    m.cbom2n.text = "@gw.invalid";
    m.from_addr.text = "nick";
    // The 100 letters only lift the copy over the length limit; the subject is the one header in
    // it.
    f.clipboard.value = "Subject: only this\n\n" + std::string(100, 'b');
    cmdreplyclipClick(m, s);
    EXPECT_EQ("", m.to_addr.text);
    EXPECT_EQ("", m.newsgroup.text);
    EXPECT_EQ("", m.refer);
    EXPECT_EQ("", m.replyfrom);
    // Not part of the form: a reply to a group still needs its gateway.
    EXPECT_EQ("@gw.invalid", m.cbom2n.text);
    EXPECT_EQ("nick", m.from_addr.text);
}

TEST_F(ReplyClip, WorkFileIsReplacedAndALinkInItsPlaceIsNotFollowed) {
    std::string error;
    // At 4096 bytes the old file is far longer than the message, so a write that did not cut it
    // short would leave a tail of it behind.
    ASSERT_TRUE(writePrivateFile(work(), std::string(4096, 'o'), error));
    f.clipboard.value = kMessage;
    cmdreplyclipClick(m, s);
    EXPECT_EQ("Re: Lunch", m.subject);  // nothing of the longer old file was read

    // A link planted under the name goes, itself only, and the reply goes on.
    const std::string target = dir.file("elsewhere");
    ASSERT_TRUE(writePrivateFile(target, "keep", error));
    std::error_code ec;
    // The error_code form does not throw, so a system that refuses links to this user skips the
    // rest; the replacement check above has run by then.
    fs::create_symlink(target, work(), ec);
    if (ec) GTEST_SKIP() << "no symbolic link can be made here: " << ec.message();
    // Emptied so that the next check proves the second click filled it, not the first.
    m.subject.clear();
    cmdreplyclipClick(m, s);
    EXPECT_EQ("Re: Lunch", m.subject);
    std::string kept;
    ASSERT_TRUE(readFile(target, kept, error));
    EXPECT_EQ("keep", kept);
    // symlink_status looks at the name itself. Plain exists follows a link and would also report
    // false for one left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(work())));
}

TEST_F(ReplyClip, WorkFileThatCannotBeWrittenIsReportedWithTheReason) {
    m.mmdir = dir.file("gone");  // the Mixminion folder was removed since it was chosen
    f.clipboard.value = kMessage;
    const std::string path = inFolder(m.mmdir, "tms1.txt");
    std::string reason;  // the file layer's own words for it
    // The same write is tried first to learn the system's wording for the reason, which differs
    // between platforms. It also proves that the path really cannot be written.
    ASSERT_FALSE(writePrivateFile(path, "", reason));
    f.prompter.expect(
        msg(workFileUnwritableText(path, reason), "Velk", Buttons::Ok, Icon::Critical));
    cmdreplyclipClick(m, s);
    // The form is empty even though the reply failed, so a failed write does not bring the old
    // message back.
    expectCleared();
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ReplyClip, WithoutAMixminionFolderNothingIsTouched) {
    m.mmdir.clear();
    f.clipboard.value = kMessage;
    f.prompter.expect(msg(kNoMixminionFolder));
    cmdreplyclipClick(m, s);
    // Unlike the refusals above, this one comes before the form is cleared, so the old message
    // survives.
    EXPECT_EQ("old subject", m.subject);
    EXPECT_EQ("old body", m.msg_body);
}

}  // namespace
}  // namespace velk
