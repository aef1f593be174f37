// A send whose client run fails gives the message back; the stand-in client plays each way a
// run can end, started and watched for real.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/files.h"
#include "send/giveback.h"
#include "send/sendmsg.h"
#include "support/fakeclient_helpers.h"
#include "support/peekprompter.h"
#include "support/reportinglauncher.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

using test::msg;

const std::string& kLoud = test::kLoudFailure;
const std::string kNotTaken = "The Mixminion client did not take the message.\r\n\r\n";
// Closes the box only when the message was put back without asking; the question after new typing
// and the run without form clearing leave it out.
const std::string kBack = "\r\n\r\nThe message is back in the form.";

class GiveBack : public ::testing::Test {
  protected:
    test::TempDir prog;
    test::TempDir mix;
    // Must stay above the three references below, which bind to its members: C++ initialises
    // members in the order they are declared.
    test::RunningFakes f;
    test::ScriptedPrompter& prompter = f.prompter;
    test::ReportingLauncher& launcher = f.launcher;
    Services& s = f.services;
    MainModel m;

    void SetUp() override {
        test::installFakeClient(mix.path());
        // The program folder carries its trailing separator, while the client folder below is set
        // without one.
        m.progdir = prog.path() + kSep;
        m.mmdir = m.curdir = mix.path();
        m.cbohopselect.text = "6";
        m.cbofirsthop.text = m.cbolasthop.text = "Auto";
        m.cbom2n.text = "None";
        m.mnuqwipe = true;
        std::filesystem::create_directory(prog.file("surbs"));
        // Both block lists, the one to reply through and the one to include, show the same folder.
        m.surbfile.folder = m.includefile.folder = surbFolder(m);
        m.to_addr.text = "bob@example.org";
        m.subject = "Plans";
        m.refer = "<a@b>";
        m.msg_body = "As typed\r\nby hand";
        // The signature is on so that a restored body shows whether it was added to the text: what
        // comes back must be the typed text alone.
        m.Chksig = true;
        m.sigline1 = "-- me";
    }
    // Replaces the word from the round before. The stream is a temporary that closes at the end of
    // the statement, so the file is complete before a client can read it.
    void mode(const std::string& word) { std::ofstream(mix.file("mode.txt")) << word << "\n"; }
    // Writes a block file and rereads the lists of m, the fixture's own model. A test working on a
    // copy has to take the list over itself.
    void surb(const std::string& name) {
        std::ofstream(inFolder(prog.file("surbs"), name)) << "BLOCK\r\n";
        rereadSurbLists(m);
    }
    void expectSentFormBack() {
        EXPECT_EQ("bob@example.org", m.to_addr.text);
        EXPECT_EQ("Plans", m.subject);
        EXPECT_EQ("<a@b>", m.refer);
        EXPECT_EQ("As typed\r\nby hand", m.msg_body);  // no signature: Use .sig is back on
        EXPECT_TRUE(m.Chksig);
    }
};

TEST_F(GiveBack, AGoodSendShowsNoBoxAndTheFormStaysCleared) {
    sendmsgClick(m, s);
    launcher.finish();
    // No box was announced and none may appear: a send that went well is silent.
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ("", m.msg_body);
    EXPECT_EQ("", m.to_addr.text);
}

TEST_F(GiveBack, EachFailedEndingGivesTheMessageBack) {
    struct Case {
        const char* mode;
        // The middle part of the box, between the refusal and the closing sentence: what the
        // client printed, and a line on how it ended where its output doesn't say.
        std::string lines;
    } cases[] = {
        {"fail-loudly", kLoud},
        {"fail-silently",
         "The client printed nothing.\r\n\r\nThe client ended with exit status 1."},
        {"hang",
         "Mixminion version 0.0.8alpha3\r\n"
         "This software is for testing purposes only.  Anonymity is not guaranteed.\r\n"
         "\r\nThe client was stopped before it finished."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        mode(c.mode);
        // Taken before the click, because the click empties the form; restored at the end so the
        // next ending starts from the same state.
        MainModel before = m;
        sendmsgClick(m, s);
        // The handler has returned with the run still going and the form emptied.
        EXPECT_EQ("", m.msg_body);
        // Announced after the click, since the box belongs to the end of the run and not to its
        // start.
        prompter.expect(test::unbiddenBox(
            msg(kNotTaken + c.lines + kBack, kProgramTitle, Buttons::Ok, Icon::Critical)));
        if (std::string(c.mode) == "hang") {
            // The file shows that the client has got as far as hanging. Killed any sooner, it
            // might not have printed the lines the box is expected to quote.
            ASSERT_TRUE(test::waitFor([&] { return fileExists(mix.file("hanging")); }));
            launcher.killAll();
        } else
            launcher.finish();
        expectSentFormBack();
        EXPECT_TRUE(prompter.done());
        m = before;
    }
}

TEST_F(GiveBack, ASendTheClientOnlyQueuedIsToldAndTheFormStaysCleared) {
    mode("leave-in-queue");
    sendmsgClick(m, s);
    // An information box, not a critical one: the client has kept the message and can still send
    // it from its queue.
    prompter.expect(test::unbiddenBox(msg(
        "The Mixminion client could not deliver the message now and kept it in its queue.\r\n"
        "\r\n" +
            test::kLeftInQueueLines + "\r\n\r\nFlush Queue in the Mixminion menu sends it later.",
        kProgramTitle, Buttons::Ok, Icon::Information)));
    launcher.finish();
    EXPECT_TRUE(prompter.done());
    // The form must stay empty here, since a message put back could be sent a second time next to
    // the queued one.
    EXPECT_EQ("", m.msg_body);
    EXPECT_EQ("", m.to_addr.text);
    EXPECT_EQ("", m.subject);
}

TEST_F(GiveBack, TypingSinceAsksFirst) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        MainModel before = m;
        mode("fail-loudly");
        sendmsgClick(m, s);
        // Typed between the click and the end of the run. The form is no longer as the click left
        // it, so the message can't go back without a question.
        m.msg_body = "A new message";
        // Yes replaces what is being typed: no key decides it unseen.
        prompter.expect(test::unbiddenBox(test::defaulting(
            msg(kNotTaken + kLoud +
                    "\r\n\r\nYou have typed into the form since. Put the message back in its "
                    "place?",
                kProgramTitle, Buttons::YesNo, Icon::Critical, answer),
            DefaultButton::None)));
        launcher.finish();
        // Yes brings back the fields of the sent message in full; No leaves the new text alone.
        if (answer == Answer::Yes)
            expectSentFormBack();
        else
            EXPECT_EQ("A new message", m.msg_body);
        m = before;
    }
}

TEST_F(GiveBack, WithoutClearFormTheBoxAloneTellsIt) {
    // The form then keeps its text through the send, so there is nothing to give back and the box
    // ends after the client's own lines.
    m.chkclearonsend = false;
    mode("fail-loudly");
    sendmsgClick(m, s);
    // Copied after the click, so the comparison below shows that the failed run itself left the
    // body alone.
    const MainModel after = m;
    prompter.expect(
        test::unbiddenBox(msg(kNotTaken + kLoud, kProgramTitle, Buttons::Ok, Icon::Critical)));
    launcher.finish();
    EXPECT_EQ(after.msg_body, m.msg_body);
    EXPECT_EQ("bob@example.org", m.to_addr.text);
}

// The blocks of a message the client did not take are still there, Autokill or not.
TEST_F(GiveBack, ReplyBlockChoicesComeBack) {
    for (bool autokill : {false, true}) {
        SCOPED_TRACE(autokill ? "Autokill" : "kept");
        MainModel before = m;
        surb("reply.srb");
        surb("inc.srb");
        m.chksurb = true;
        // The list has inc.srb at 0 and reply.srb at 1, although reply.srb was written first.
        m.surbfile.selected = 1;
        m.replysurb = "reply.srb";
        m.chkincsurb = true;
        m.includefile.selected = 0;
        m.incsurb = "inc.srb";
        m.mnuakillsent = autokill;
        mode("fail-loudly");
        // Without Autokill the click itself reminds the user to delete the block, so this box has
        // to be announced before the click and the failure box after it.
        if (!autokill)
            prompter.expect(
                msg("Once this message is successfully sent\r\nYou should delete the SURB file: "
                    "inc.srb"));
        sendmsgClick(m, s);
        EXPECT_EQ("", m.replysurb);
        prompter.expect(test::unbiddenBox(
            msg(kNotTaken + kLoud + kBack, kProgramTitle, Buttons::Ok, Icon::Critical)));
        launcher.finish();
        EXPECT_TRUE(m.chksurb);
        EXPECT_EQ("reply.srb", m.replysurb);
        // The name and the list's selection are kept separately, and both have to come back or the
        // form would show one block and use another.
        EXPECT_EQ("reply.srb", m.surbfile.selectedName());
        EXPECT_TRUE(m.chkincsurb);
        EXPECT_EQ("inc.srb", m.incsurb);
        EXPECT_EQ("inc.srb", m.includefile.selectedName());
        // Holds in the Autokill round too: the client didn't take the message, so the block is
        // still needed.
        EXPECT_TRUE(fileExists(inFolder(prog.file("surbs"), "inc.srb")));
        // Empties the folder so that the next round's lists again hold just the two blocks at the
        // same places.
        std::filesystem::remove_all(prog.file("surbs"));
        std::filesystem::create_directory(prog.file("surbs"));
        m = before;
    }
}

// Autokill wipes the included block once the client has the message: when its watched run,
// hidden or in a terminal, has ended well. A send that never reached the client, or that the
// client refused, leaves the block where it was, and its choice comes back.
TEST_F(GiveBack, AutokillWipesTheIncludedBlockOnlyOnceTheClientHasTheMessage) {
    const struct {
        const char* what;
        const char* mode;
        // debug runs the client in a terminal, unrunnable takes away its execute permission,
        // unwritable blocks the message file, and wiped is the expected fate of the block.
        bool debug, unrunnable, unwritable, wiped;
    } cases[] = {
        {"a hidden run that ends well", "", false, false, false, true},
        {"a hidden run that fails", "fail-loudly", false, false, false, false},
        {"a hidden run of a client that cannot be run", "", false, true, false, false},
        {"a body that cannot be written", "", false, false, true, false},
        {"a run in a terminal that ends well", "", true, false, false, true},
        {"a run in a terminal that fails", "fail-loudly", true, false, false, false},
        {"a terminal that cannot start the client", "", true, true, false, false},
    };
    const std::string client = mix.file(kClientExe);
    const std::string block = inFolder(prog.file("surbs"), "inc.srb");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The run writes its outcome into this copy after the click has returned, so
        // launcher.finish() has to come before x goes out of scope.
        MainModel x = m;
        surb("inc.srb");
        x.chkincsurb = true;
        // surb() reread the lists of m, not of x, so the fresh list is copied over before a block
        // is selected in it.
        x.includefile = m.includefile;
        x.includefile.selected = 0;
        x.incsurb = "inc.srb";
        x.mnuakillsent = true;
        x.chkdebug = c.debug;
        // An empty word gives the run that ends well, and also overwrites "fail-loudly" from an
        // earlier round.
        mode(c.mode);
        // Set in both directions on each round, so a client made unrunnable in one case can run
        // again in the next.
        std::filesystem::permissions(client, c.unrunnable ? std::filesystem::perms::owner_read
                                                          : std::filesystem::perms::owner_all);
        launcher.result = {!c.unrunnable, "Permission denied"};
        // A directory with the name of the message file keeps the file from being opened for
        // writing, so the send fails before it reaches the client.
        if (c.unwritable) std::filesystem::create_directory(mix.file("tmsg.txt"));
        test::PeekingPrompter any{prompter};
        // Answers Ok to whatever box comes up. The boxes differ from case to case, and this test
        // is about the block file, not their wording.
        any.onBox = [](const Box&) -> std::optional<Answer> { return Answer::Ok; };
        Services anyBox{any, launcher, f.clipboard, f.clock};

        sendmsgClick(x, anyBox);
        // Holds in the successful cases too: the click alone must not wipe the block, as the run
        // hasn't been reported yet.
        EXPECT_TRUE(fileExists(block));
        launcher.finish();

        EXPECT_EQ(!c.wiped, fileExists(block));
        if (c.wiped) {
            // The list is brought up to date along with the wipe, so it no longer offers a block
            // that is gone.
            EXPECT_TRUE(x.includefile.names.empty());
        } else {
            EXPECT_TRUE(x.chkincsurb);
            EXPECT_EQ("inc.srb", x.incsurb);
            EXPECT_EQ("inc.srb", x.includefile.selectedName());
        }
        // remove_all because the name may belong to the blocking directory or to a plain file.
        // Neither this nor the next line fails if there is nothing to remove, as when the block
        // was wiped.
        std::filesystem::remove_all(mix.file("tmsg.txt"));
        std::filesystem::remove(block);
        launcher.launches.clear();
    }
}

}  // namespace
}  // namespace velk
