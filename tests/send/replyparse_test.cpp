// Building a reply from a copied message, as a pure function of the copied text.
#include "send/replyparse.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// Compares field by field, so that a failure names the field that differs. A field added to
// ReplyFields needs a line here too, or a difference in it goes unnoticed.
void expectFields(const ReplyFields& want, const ReplyFields& got) {
    EXPECT_EQ(want.to_addr, got.to_addr);
    EXPECT_EQ(want.newsgroup, got.newsgroup);
    EXPECT_EQ(want.subject, got.subject);
    EXPECT_EQ(want.refer, got.refer);
    EXPECT_EQ(want.replyfrom, got.replyfrom);
    EXPECT_EQ(want.body, got.body);
}

// One copied text and the whole reply expected from it. The address is what follows the first "<",
// less the last character of the line, whatever that character is: "A <a@x>" gives "a@x", while
// "\"a <b\" <c@d>" gives "b\" <c@d". A multi-byte character at the end is dropped whole, so no
// broken UTF-8 is left. A line without "<" leaves the address as it was, which is why a bare
// Reply-To keeps the one from From.
struct Case {
    const char* name;
    std::string copy;
    ReplyFields want;
};

// Fields in declaration order: to_addr, newsgroup, subject, refer, replyfrom, body.
const Case kCases[] = {
    {"display name and address",
     "From: Alice Smith <alice@example.org>\r\n\r\nHi",
     {"alice@example.org", "", "", "", "Alice Smith <alice@example.org>",
      "In  Alice Smith <alice@example.org> wrote:\r\n>Hi\r\n"}},
    {"bare address leaves To empty",
     "From: bob@example.org\r\n\r\nHi",
     {"", "", "", "", "bob@example.org", "In  bob@example.org wrote:\r\n>Hi\r\n"}},
    {"leftmost < decides",
     "From: \"a <b\" <c@d>\r\n\r\n",
     {"b\" <c@d", "", "", "", "\"a <b\" <c@d>", "In  \"a <b\" <c@d> wrote:\r\n>\r\n"}},
    {"< as the last character gives an empty To",
     "From: Name <\r\n\r\n",
     {"", "", "", "", "Name <", "In  Name < wrote:\r\n>\r\n"}},
    {"the dropped last character is a whole character",
     "From: <bj\xc3\xb8rn@example.no\xe2\x82\xac\r\n\r\n",
     {"bj\xc3\xb8rn@example.no", "", "", "", "<bj\xc3\xb8rn@example.no\xe2\x82\xac",
      "In  <bj\xc3\xb8rn@example.no\xe2\x82\xac wrote:\r\n>\r\n"}},
    {"Reply-To after From wins",
     "From: A <a@x>\r\nReply-To: List <list@x>\r\n\r\n",
     {"list@x", "", "", "", "A <a@x>", "In  A <a@x> wrote:\r\n>\r\n"}},
    {"Reply-To before From loses",
     "Reply-To: List <list@x>\r\nFrom: A <a@x>\r\n\r\n",
     {"a@x", "", "", "", "A <a@x>", "In  A <a@x> wrote:\r\n>\r\n"}},
    {"Reply-To without < keeps the From address",
     "From: A <a@x>\r\nReply-To: list@x\r\n\r\n",
     {"a@x", "", "", "", "A <a@x>", "In  A <a@x> wrote:\r\n>\r\n"}},
    {"newsgroups, subject and message id",
     "Newsgroups: alt.test,alt.anonymous\r\nSubject: Hello\r\nMessage-ID: <1@x>\r\n\r\n",
     {"", "alt.test,alt.anonymous", "Re: Hello", "<1@x>", "", "In <1@x>  wrote:\r\n>\r\n"}},
    {"header names in other case are not headers",
     "from: A <a@x>\r\nsubject: s\r\nMESSAGE-ID: <m>\r\nnewsgroups: g\r\n\r\n",
     {"", "", "", "", "", "In   wrote:\r\n>\r\n"}},
    {"no recognised header",
     "X-Mailer: something\r\n\r\nbody\r\n",
     {"", "", "", "", "", "In   wrote:\r\n>body\r\n>\r\n"}},
    {"no header end: nothing quoted",
     "From: A <a@x>\r\nSubject: s\r\nMessage-ID: <m@x>",
     {"a@x", "", "Re: s", "<m@x>", "A <a@x>", "In <m@x> A <a@x> wrote:\r\n"}},
    {"a one-character line ends the header",
     "Subject: s\r\nX\r\nSubject: quoted\r\n",
     {"", "", "Re: s", "", "", "In   wrote:\r\n>Subject: quoted\r\n>\r\n"}},
    {"a single non-ASCII character ends the header too",
     "Subject: s\r\n\xc3\xa9\r\nSubject: quoted",
     {"", "", "Re: s", "", "", "In   wrote:\r\n>Subject: quoted\r\n"}},
    {"two characters do not end it",
     "Subject: s\r\nab\r\nSubject: t\r\n\r\nx",
     {"", "", "Re: t", "", "", "In   wrote:\r\n>x\r\n"}},
    {"body lines quoted as they are",
     "Subject: s\r\n\r\n  indented\r\n\r\n> quoted, \"once\"\r\nlast",
     {"", "", "Re: s", "", "",
      "In   wrote:\r\n>  indented\r\n>\r\n>> quoted, \"once\"\r\n>last\r\n"}},
    {"LF line ends",
     "Subject: s\n\nline one\nline two\n",
     {"", "", "Re: s", "", "", "In   wrote:\r\n>line one\r\n>line two\r\n>\r\n"}},
    {"CR line ends",
     "Subject: s\r\rline one\rline two\r",
     {"", "", "Re: s", "", "", "In   wrote:\r\n>line one\r\n>line two\r\n>\r\n"}},
    {"mixed line ends",
     "Subject: s\r\n\nline one\rline two",
     {"", "", "Re: s", "", "", "In   wrote:\r\n>line one\r\n>line two\r\n"}},
    {"a later header line overwrites an earlier one",
     "Subject: one\r\nSubject: two\r\nMessage-ID: <1>\r\nMessage-ID: <2>\r\n\r\n",
     {"", "", "Re: two", "<2>", "", "In <2>  wrote:\r\n>\r\n"}},
};

// The table also fixes where the header stops: at the first line of fewer than two characters, so
// "X" or a single two-byte letter ends it but "ab" does not. Headers are matched with exact case
// and the last one wins, so a later From replaces the address from an earlier Reply-To.
// Header-like lines after the stop are merely quoted.
TEST(ReplyParse, Cases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        expectFields(c.want, parseReply(c.copy));
    }
}

// The prefix counts as present only when the subject starts with "re: ", blank included, in any
// case. So "Re:x" becomes "Re: Re:x", and " Re: x", which starts with a blank, becomes "Re:  Re:
// x" with both blanks kept. An empty subject line still yields "Re: ", unlike a copy without a
// subject header, where the field stays empty.
TEST(ReplyParse, SubjectGetsReUnlessItHasOneInAnyCase) {
    const struct {
        std::string subject;
        std::string want;
    } cases[] = {
        {"Re: x", "Re: x"},       {"RE: x", "RE: x"},
        {"re: x", "re: x"},       {"rE: x", "rE: x"},
        {"Reply", "Re: Reply"},   {"Re:x", "Re: Re:x"},
        {"Re x", "Re: Re x"},     {"", "Re: "},
        {"Re: ", "Re: "},         {"Re:", "Re: Re:"},
        {" Re: x", "Re:  Re: x"}, {"Fwd: Re: x", "Re: Fwd: Re: x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        // The two line ends close the subject line and then the header, so the subject alone
        // varies between rounds.
        EXPECT_EQ(c.want, parseReply("Subject: " + c.subject + "\r\n\r\n").subject);
    }
}

// The line end added to the file matters most when the copy stops inside or just after the header.
// "Subject: s\r" followed by "\r\n" reads as two line ends, so the header is closed with nothing
// left to quote; "Subject: s" gains only the end of its own line and the header stays open.
// parseReply has to come to the same result without the added bytes.
TEST(ReplyParse, TheCopyAndItsWorkFileGiveTheSameReply) {
    // The window parses the work file read back; the copy alone must give the same, however
    // it ends.
    std::vector<std::string> copies = {"",
                                       "\r",
                                       "\n",
                                       "\r\n",
                                       "Subject: s",
                                       "Subject: s\r",
                                       "Subject: s\n\n",
                                       "Subject: s\r\rbody\r",
                                       "Subject: s\r\n\r\nbody\r\n\r\n",
                                       "x\n\n\n"};
    // The table's texts are run through both paths as well, so a new case there is checked here
    // without further work.
    for (const Case& c : kCases) copies.push_back(c.copy);
    for (const std::string& copy : copies) {
        // PrintToString writes line ends as escapes, which tells copies apart that differ only in
        // CR and LF.
        SCOPED_TRACE(testing::PrintToString(copy));
        expectFields(parseReplyFile(copy + "\r\n"), parseReply(copy));
    }
}

TEST(ReplyParse, TooShortTextNamesTheLength) {
    EXPECT_EQ(
        "The Clipboard only contains 94 bytes of data.\r\n"
        "This is not long enough to be a message.\r\n\r\n"
        "Try Re-Copying the message you're replying to",
        clipboardTooShortText(94));
}

// As a mail program puts it on the clipboard: LF line ends, a folded header, MIME parts.
const char* const kMail = R"(Return-Path: <alice@example.org>
Received: from mail.example.org (mail.example.org [192.0.2.1])
	by mx.example.net with ESMTPS id 4Xy; Mon, 21 Dec 2026 09:12:01 +0000
From: "Alice Example" <alice@example.org>
To: Bob <bob@example.net>
Subject: Meeting notes,
 second line of a folded subject
Message-ID: <20261221091200.GA1234@example.org>
MIME-Version: 1.0
Content-Type: multipart/alternative; boundary="b1"

--b1
Content-Type: text/plain; charset=utf-8

Hi Bob,

> you wrote this
Thanks.
--b1--
)";

// Lines that begin no known header are passed over, so the folded second subject line is lost and
// the subject stops at its comma. The "To:" line plays no part: the reply goes to the sender. The
// first empty line ends the header, so MIME boundaries and part headers are quoted like any other
// text.
TEST(ReplyParse, RealMailMessage) {
    ReplyFields want;
    want.to_addr = "alice@example.org";
    want.subject = "Re: Meeting notes,";
    want.refer = "<20261221091200.GA1234@example.org>";
    want.replyfrom = "\"Alice Example\" <alice@example.org>";
    // Quoting puts ">" straight in front, with no blank added, so "> you wrote this" becomes ">>
    // you wrote this". The last lone ">" comes from the line end that closes the copy.
    want.body =
        "In <20261221091200.GA1234@example.org> \"Alice Example\" <alice@example.org> wrote:\r\n"
        ">--b1\r\n"
        ">Content-Type: text/plain; charset=utf-8\r\n"
        ">\r\n"
        ">Hi Bob,\r\n"
        ">\r\n"
        ">> you wrote this\r\n"
        ">Thanks.\r\n"
        ">--b1--\r\n"
        ">\r\n";
    expectFields(want, parseReply(kMail));
}

// A news article: the reply goes to the group, and Reply-To after From takes the To box.
const char* const kArticle =
    "Path: news.example.net!not-for-mail\r\n"
    "From: Nym <nym@nym.example>\r\n"
    "Newsgroups: alt.privacy.anon-server\r\n"
    "Subject: RE: Type III reply blocks\r\n"
    "Reply-To: replies <replies@example.com>\r\n"
    "Message-ID: <abc$1@news.example.net>\r\n"
    "References: <x@y>\r\n"
    "  <folded@y>\r\n"
    "\r\n"
    "Reply blocks expire after a week.\r\n"
    "-- \r\n"
    "nym";

// Reply-To changes only the address: replyfrom and the "wrote:" line still name the author from
// From. The reference is taken from Message-ID alone, so the References line and its folded part
// leave no trace. "RE: " already counts as a prefix and keeps its capitals.
TEST(ReplyParse, RealNewsArticle) {
    ReplyFields want;
    want.to_addr = "replies@example.com";
    want.newsgroup = "alt.privacy.anon-server";
    want.subject = "RE: Type III reply blocks";
    want.refer = "<abc$1@news.example.net>";
    want.replyfrom = "Nym <nym@nym.example>";
    // The blank after the signature dashes survives quoting. The article stops without a line end,
    // so "nym" is the last quoted line and no lone ">" follows, unlike in the mail above.
    want.body =
        "In <abc$1@news.example.net> Nym <nym@nym.example> wrote:\r\n"
        ">Reply blocks expire after a week.\r\n"
        ">-- \r\n"
        ">nym\r\n";
    expectFields(want, parseReply(kArticle));
}

}  // namespace
}  // namespace velk
