// Decode SURB Msg: the clipboard through the client's decode and back into the body.
#include "surb/decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "client/commandline.h"
#include "client/launcher.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/peekprompter.h"
#include "support/systemtext.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::msg;

// A LF gets a CR only when the character before it is not already a CR, so CRLF pairs stay as they
// are and a lone CR is never completed. In "\n\r" the LF comes first and gains its CR, while the
// CR after it stays alone: "\r\n\r". In "\r\r\n" the LF already has one, so nothing changes.
TEST(DecodeLineEnds, CrGoesBeforeEveryBareLf) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"kept\r\nas is\r\n", "kept\r\nas is\r\n"},
        {"mixed\r\nand\n", "mixed\r\nand\r\n"},
        {"lone\rcr", "lone\rcr"},
        {"\r\r\n", "\r\r\n"},
        {"\n\r", "\r\n\r"},
        {"a, \"quoted\"\n  leading blanks\n", "a, \"quoted\"\r\n  leading blanks\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.out, withCrLf(c.in)) << c.in;
}

const std::string kWait = kDecodeWaitText;

// Runs the decode against a launcher that only records what it is asked to start, so no client
// ever writes. A test that needs output plays the client itself, from the hook that runs while the
// wait box is up.
class Decode : public ::testing::Test {
  protected:
    Decode() {
        m.progdir = dir.path() + kSep;
        m.mmdir = dir.path();
        m.curdir = prog.path();  // decoding makes the Mixminion folder current itself
        m.mnuqwipe = true;
        // The two body fields start out different so that a test can tell whether the decode
        // refreshed msg_body from bodytext or left it alone.
        m.bodytext = "earlier\r\n";
        m.msg_body = "typed since";
    }
    std::string input() const { return inFolder(dir.path(), "tms1.txt"); }
    std::string output() const { return inFolder(dir.path(), "velkout.txt"); }

    test::TempDir dir;
    test::TempDir prog;
    test::Fakes f;
    // Members are built in this order: the hook wraps the scripted prompter inside f, and the
    // services then take the hook in place of that prompter, so every box passes through onBox
    // first.
    test::PeekingPrompter peek{f.prompter};
    Services s{peek, f.launcher, f.clipboard, f.clock};
    MainModel m;
};

TEST_F(Decode, LaunchesDecodeInAWindowAndAppendsItsOutput) {
    f.clipboard.value = "-----BEGIN TYPE III ANONYMOUS MESSAGE-----\nencoded";
    m.chkdebug = false;  // has no say here
    f.prompter.expect(msg(kWait));
    // The wait box comes up after the launch and before the output is read, so this is the one
    // moment when both files can be looked at and the client's part played.
    peek.onBox = [&](const Box&) -> std::optional<Answer> {
        // The user waits here while the client works: it got its input, and writes this.
        std::string text, error;
        EXPECT_TRUE(readFile(input(), text, error)) << error;
        // The input file is the clipboard text with one CRLF added at its end.
        EXPECT_EQ(f.clipboard.value + "\r\n", text);
        // The client writes into a new empty file of Velk's own.
        EXPECT_EQ(Entry::Regular, inspectEntry(output()).kind);
        EXPECT_EQ(0, inspectEntry(output()).size);
        if (kOwnerOnlyFiles) {
            for (const std::string& path : {input(), output()})
                EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
                          fs::status(path).permissions())
                    << path;
        }
        // One line ends in a bare LF and the other in CRLF, so the body check below shows that the
        // first gains a CR and the second is not doubled.
        EXPECT_TRUE(writePrivateFile(output(), "Hi,\n\"you\"\r\n", error));
        // With no answer from the hook, the box goes on to the script, which expects the wait
        // text.
        return std::nullopt;
    };

    cmddecodesurbClick(m, s);

    ASSERT_EQ(1u, f.launcher.launches.size());
    // The file names carry no folder: they resolve because the launch's working folder is the
    // Mixminion folder.
    EXPECT_EQ(clientProgram(dir.path()) + " decode -i tms1.txt -o velkout.txt",
              f.launcher.launches[0].commandLine);
    EXPECT_EQ(dir.path(), f.launcher.launches[0].workDir);
    EXPECT_EQ(WindowStyle::NormalFocus, f.launcher.launches[0].style);
    // The fixture started with another folder current, so this proves that the decode switched it.
    EXPECT_EQ(dir.path(), m.curdir);
    EXPECT_EQ("earlier\r\nHi,\r\n\"you\"\r\n", m.bodytext);
    EXPECT_EQ(m.bodytext, m.msg_body);
    EXPECT_FALSE(fs::exists(input()));
    EXPECT_FALSE(fs::exists(output()));
}

TEST_F(Decode, EmptyClipboardIsRefusedBeforeAnythingHappens) {
    f.prompter.expect(msg("There is nothing in the clipboard"));
    cmddecodesurbClick(m, s);
    EXPECT_TRUE(f.launcher.launches.empty());
    EXPECT_FALSE(fs::exists(input()));
    EXPECT_EQ("typed since", m.msg_body);
}

// The clipboard holds text here, so the refusal can only come from the empty folder setting.
TEST_F(Decode, WithoutAMixminionFolderNothingIsLaunched) {
    m.mmdir.clear();
    f.clipboard.value = "x";
    f.prompter.expect(msg(kNoMixminionFolder));
    cmddecodesurbClick(m, s);
    EXPECT_TRUE(f.launcher.launches.empty());
}

// An empty output still counts as a decode: nothing is appended, but msg_body is refreshed to
// "earlier\r\n". A missing output brings up the error box and leaves msg_body at "typed since".
// Both files must be gone either way.
TEST_F(Decode, NoOutputAddsNothingAndOutputGoneIsReported) {
    const struct {
        const char* what;
        bool gone;
        std::string body;
    } cases[] = {
        {"the user confirmed before the client wrote anything", false, "earlier\r\n"},
        {"the output was gone by then", true, "typed since"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.msg_body = "typed since";
        f.clipboard.value = "encoded";
        f.prompter.expect(msg(kWait));
        if (c.gone) {
            f.prompter.expect(msg(decodedUnreadableText(test::missingFileText()), "Velk",
                                  Buttons::Ok, Icon::Critical));
        }
        // The hook sees the error box as well, so it checks the text and removes the file only at
        // the wait, between the launch and the reading.
        peek.onBox = [&](const Box& b) -> std::optional<Answer> {
            if (b.text == kWait && c.gone) fs::remove(output());
            return std::nullopt;
        };
        cmddecodesurbClick(m, s);
        EXPECT_EQ("earlier\r\n", m.bodytext);
        EXPECT_EQ(c.body, m.msg_body);
        EXPECT_FALSE(fs::exists(input()));
        EXPECT_FALSE(fs::exists(output()));
    }
}

// Nothing writes during this wait, so any text added to the body could only be the stale reply.
// The old file must have given way to a new empty one before the launch.
TEST_F(Decode, OutputLeftByAnEarlierDecodeIsNotTakenForThisOne) {
    std::string error;
    ASSERT_TRUE(writePrivateFile(output(), "stale reply\n", error));
    f.clipboard.value = "encoded";
    f.prompter.expect(msg(kWait));
    cmddecodesurbClick(m, s);
    EXPECT_EQ("earlier\r\n", m.bodytext);
}

// The client would write into an old output that is still there: one the user keeps from the
// wipe is removed unwiped, as the new decode replaces it all the same.
TEST_F(Decode, StaleOutputKeptFromTheWipeIsRemovedAndTheDecodeGoesOn) {
    std::string error;
    ASSERT_TRUE(writePrivateFile(output(), "stale reply\n", error));
    // With quick wipe off, each wipe asks first. The hook answers every box itself, and No to the
    // wipe question is what keeps the stale file from being wiped.
    m.mnuqwipe = false;
    f.clipboard.value = "encoded";
    std::vector<std::string> texts;
    peek.onBox = [&](const Box& b) -> std::optional<Answer> {
        texts.push_back(b.text);
        if (b.text == kWait) {
            EXPECT_TRUE(writePrivateFile(output(), "new reply\n", error));
        }
        return b.text.rfind("File selected is ", 0) == 0 ? Answer::No : Answer::Ok;
    };
    cmddecodesurbClick(m, s);
    EXPECT_EQ(1u, f.launcher.launches.size());
    EXPECT_EQ("earlier\r\nnew reply\r\n", m.bodytext);
    // This box would mean that the old file was still in the way when the new empty one was to be
    // made.
    EXPECT_EQ(texts.end(),
              std::find(texts.begin(), texts.end(), notNewText(output(), test::fileThereText())));
}

// Only the failure box is scripted, with no wait box, since there is no client to wait for. The
// input is already on disk when the launch fails, so it has to be cleaned up on this path too.
TEST_F(Decode, ClientThatCannotStartGetsNoWaitAndItsInputIsWiped) {
    f.clipboard.value = "encoded";
    f.launcher.result = {false, "No such file or directory"};
    f.prompter.expect(
        msg(launchFailedText(clientProgram(dir.path()) + " decode -i tms1.txt -o velkout.txt",
                             "No such file or directory"),
            "Velk", Buttons::Ok, Icon::Critical));
    cmddecodesurbClick(m, s);
    EXPECT_FALSE(fs::exists(input()));
    EXPECT_FALSE(fs::exists(output()));
    EXPECT_EQ("earlier\r\n", m.bodytext);
}

TEST_F(Decode, InputThatCannotBeWrittenLaunchesNothing) {
    m.mmdir = dir.file("gone");  // the Mixminion folder was removed since it was chosen
    f.clipboard.value = "encoded";
    const std::string path = inFolder(m.mmdir, "tms1.txt");
    std::string reason;  // the file layer's own words for it
    // The same write is tried here first, and must fail, to get the reason in the system's own
    // wording for the expected box.
    ASSERT_FALSE(writePrivateFile(path, "", reason));
    f.prompter.expect(
        msg(decodeInputUnwritableText(path, reason), "Velk", Buttons::Ok, Icon::Critical));
    cmddecodesurbClick(m, s);
    EXPECT_TRUE(f.launcher.launches.empty());
    EXPECT_EQ("earlier\r\n", m.bodytext);
}

TEST_F(Decode, LinksPlantedUnderEitherNameGoBeforeTheClientRuns) {
    const std::string target = dir.file("elsewhere");
    std::string error;
    ASSERT_TRUE(writePrivateFile(target, "keep", error));
    // Each round plants a link under one of the two names, pointing at a file that must survive.
    for (const std::string& name : {input(), output()}) {
        SCOPED_TRACE(name);
        std::error_code ec;
        fs::create_symlink(target, name, ec);
        if (ec) GTEST_SKIP() << "no symbolic link can be made here: " << ec.message();
        f.clipboard.value = "encoded";
        bool looked = false;
        peek.onBox = [&](const Box& b) -> std::optional<Answer> {
            if (b.text != kWait) return Answer::Ok;  // the box about the missing output
            looked = true;
            // The client writes its output wherever the name leads: nowhere but here.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(input())));
            // symlink_status looks at the name itself; plain status would follow a link to the
            // target and report a regular file there too.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(output())));
            return Answer::Ok;
        };
        cmddecodesurbClick(m, s);
        // Without this the test could pass with the wait box never shown and the checks inside the
        // hook never run.
        EXPECT_TRUE(looked);
        std::string kept;
        ASSERT_TRUE(readFile(target, kept, error));
        // The target keeps its content only if neither the writing nor the wiping went through the
        // link.
        EXPECT_EQ("keep", kept);
        EXPECT_FALSE(fs::exists(fs::symlink_status(name)));
    }
}

// The refusal takes a single box, leaves no input file behind and does not touch the folder.
TEST_F(Decode, AFolderWhereItsOutputGoesStopsItBeforeTheLaunch) {
    fs::create_directory(output());
    f.clipboard.value = "encoded";
    std::vector<Box> boxes;
    peek.onBox = [&](const Box& b) -> std::optional<Answer> {
        boxes.push_back(b);
        return Answer::Ok;
    };
    cmddecodesurbClick(m, s);
    ASSERT_EQ(1u, boxes.size());
    // Only the start of the text is compared; the whole text is printed if it differs.
    EXPECT_EQ(0u, boxes[0].text.rfind(output() + " is not a plain file", 0)) << boxes[0].text;
    EXPECT_TRUE(f.launcher.launches.empty());
    EXPECT_FALSE(fs::exists(input()));
    EXPECT_TRUE(fs::is_directory(output()));
}

// The stand-in client decodes for real; the user waits at the prompt until it is done.
class DecodeWithClient : public ::testing::Test {
  protected:
    DecodeWithClient() {
        test::installFakeClient(dir.path());
        m.progdir = dir.path() + kSep;
        m.mmdir = m.curdir = dir.path();
        m.mnuqwipe = true;
        peek.onBox = [this](const Box& b) -> std::optional<Answer> {
            if (b.text == kWait) {
                ++decodes;
                EXPECT_TRUE(test::waitFor([this] {
                    int n = 0;
                    for (const auto& c : test::readInvocations(dir.path()))
                        n += !c.args.empty() && c.args[0] == "decode";
                    return n >= decodes;
                })) << "the stand-in never finished";
            }
            return std::nullopt;
        };
    }
    // The body must end with a line break, or the END line would not start a line of its own.
    static std::string armored(const std::string& body) {
        return "Received message\n"
               "-----BEGIN TYPE III ANONYMOUS MESSAGE-----\n"
               "Message-type: plaintext\n"
               "\n" +
               body + "-----END TYPE III ANONYMOUS MESSAGE-----\n";
    }
    std::string file(const char* name) const { return inFolder(dir.path(), name); }

    test::TempDir dir;
    // Declared before the services, which are built from it.
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    test::Fakes f;
    test::PeekingPrompter peek{f.prompter};
    Services s{peek, *launcher, f.clipboard, f.clock};
    MainModel m;
    int decodes = 0;
};

TEST_F(DecodeWithClient, TwoDecodesAppendWithCrLfAndBothFilesAreWipedInOrder) {
    m.mnuqwipe = false;
    // The last line is dash-escaped inside the block: "- -- sig" comes out as "-- sig".
    f.clipboard.value = armored("Dear nym, \"thanks\"\n  indented, with commas\n- -- sig\n");
    const std::string decoded = "Dear nym, \"thanks\"\n  indented, with commas\n-- sig\n";
    // One wipe takes three boxes: the question, the file's size and the confirmation.
    auto wiped = [](const std::string& path, std::size_t size) {
        return std::vector<test::Expect>{msg("File selected is " + path + "\r\n\r\nSure to wipe??",
                                             "Velk", Buttons::YesNo, Icon::Critical, Answer::Yes),
                                         msg("file is  " + std::to_string(size) + " bytes long"),
                                         msg(path + " Wiped")};
    };
    for (int round = 0; round < 2; ++round) {
        f.prompter.expect(msg(kWait));
        // The two extra bytes are the CRLF that Velk adds after the clipboard text.
        f.prompter.expectAll(wiped(file("tms1.txt"), f.clipboard.value.size() + 2));
        // The size is that of the file as the client wrote it, with bare LFs: 50 bytes here,
        // though the same text takes 53 in the body once its three lines have CRs.
        f.prompter.expectAll(wiped(file("velkout.txt"), decoded.size()));
        cmddecodesurbClick(m, s);
    }

    const std::string once = "Dear nym, \"thanks\"\r\n  indented, with commas\r\n-- sig\r\n";
    EXPECT_EQ(once + once, m.bodytext);
    EXPECT_EQ(m.bodytext, m.msg_body);
    EXPECT_FALSE(fs::exists(file("tms1.txt")));
    EXPECT_FALSE(fs::exists(file("velkout.txt")));
}

// The client writes what it decodes as it came, in the 8-bit code page Velk wrote its input
// in (the ANSI one on Windows); the body gets the letters back.
TEST_F(DecodeWithClient, LettersOutsideAsciiComeBackAsTheyWere) {
    // The literals are UTF-8, with two bytes for each accented letter, and the body is expected in
    // UTF-8 again.
    f.clipboard.value = armored("Jos\xc3\xa9 \xc3\xa0 Z\xc3\xbcrich\n");
    f.prompter.expect(msg(kWait));
    cmddecodesurbClick(m, s);
    EXPECT_EQ("Jos\xc3\xa9 \xc3\xa0 Z\xc3\xbcrich\r\n", m.bodytext);
}

// Text without an armored block gives an empty output, which is no error: only the wait box is
// scripted, and both files are still removed.
TEST_F(DecodeWithClient, NoEncodedBlockAddsNothing) {
    m.bodytext = m.msg_body = "kept\r\n";
    f.clipboard.value = "Just an ordinary mail, nothing encoded in it.\n";
    f.prompter.expect(msg(kWait));
    cmddecodesurbClick(m, s);
    EXPECT_EQ("kept\r\n", m.bodytext);
    EXPECT_EQ("kept\r\n", m.msg_body);
    EXPECT_FALSE(fs::exists(file("tms1.txt")));
    EXPECT_FALSE(fs::exists(file("velkout.txt")));
}

}  // namespace
}  // namespace velk
