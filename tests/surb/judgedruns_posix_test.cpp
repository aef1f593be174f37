// Create SURB and Decode SURB Msg run the client where the user sees it, watched: a run that
// fails by the client's words or its exit status, or that writes no reply blocks, is told in a
// box with the client's last lines, and what it left goes. The run may end while the wait prompt
// is up, which then closes by itself, or after the user has answered it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/runner.h"
#include "core/files.h"
#include "support/reportinglauncher.h"
#include "surb/decode.h"
#include "surb/surbcreate.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

using test::inputBox;
using test::msg;

// One row of a failure table: mode() is given the word in mode before the client starts, and the
// box must begin with head, while last may stand anywhere in it. Only the Create SURB cases use
// count, as the answer to the fourth question, so the decode rows leave it empty.
struct Failing {
    const char* what;
    const char* mode;
    const char* count;
    std::string head;  // how the box begins
    std::string last;  // the client's last line, which the box shows
};

const std::string kCreateFailed = "Create SURB: the Mixminion client reported a failure.\r\n\r\n";
// With nothing printed there is no last line to quote, so the box says so and adds the exit
// status. The silent rows join this to their heading, which pins the box from its first character
// to the end of this text.
const std::string kSilent =
    "The client printed nothing.\r\n\r\nThe client ended with exit status 1.";
const std::string kLoudLast = "[ERROR] Unable to connect to 18.244.0.188:48099: Connection refused";

// Takes the boxes that tell a failure itself and passes the rest on, wait prompts included.
struct TellingPrompter : Prompter {
    explicit TellingPrompter(test::ScriptedPrompter& script) : inner(script) {}
    Answer message(const Box& b) override {
        // Critical boxes are answered here and never reach the script, so a case queues no
        // expectation for them and looks into told afterwards.
        if (b.icon != Icon::Critical) return inner.message(b);
        told.push_back(b.text);
        return Answer::Ok;
    }
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override {
        return inner.input(prompt, title, defaultText);
    }
    // Handed on whole, so a wait prompt is met by the script or its atBox hook and does not land
    // in told.
    Answer awaitRun(const Box& box, RunSignal& end) override { return inner.awaitRun(box, end); }

    test::ScriptedPrompter& inner;
    std::vector<std::string> told;
};

class JudgedRuns : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(prog.file("surbs"));
        m.progdir = prog.path() + kSep;
        // Switches the lifetime reminder off, so the scripts need no box for it between the
        // summary and the wait prompt.
        m.mnunoremind = true;
        m.mnuqwipe = true;
        m.cbohopselect.text = "4";
        m.surbfile.folder = m.includefile.folder = surbFolder(m);
    }
    // The stream is a temporary that closes at the end of the statement, so the word is written
    // out before a client starts. Opening truncates the file, so each case replaces the word of
    // the one before.
    void mode(const std::string& word) { std::ofstream(run.mix.file("mode.txt")) << word << "\n"; }
    std::string surb() const { return surbPath(m, "mine.srb"); }
    // The wait prompt: the run ends while it is up (the box then never shows), or after OK.
    void awaitPrompt(const std::string& text, bool endsFirst) {
        // The hook outlives this call, so it keeps its own copy of text. Comparing the text keeps
        // another box, such as the summary, from ending the run.
        if (endsFirst)
            run.fakes.prompter.atBox = [this, text](const Box& b) {
                if (b.text == text) run.fakes.launcher.finish();
            };
        else
            run.fakes.prompter.expect(
                msg(text, text == kConsoleWaitText ? kWaitTitle : kProgramTitle));
    }
    void createSurb(const char* count, bool endsFirst) {
        test::ScriptedPrompter& p = run.fakes.prompter;
        p.expectAll({inputBox(surbNamePrompt(m), kSurbNameTitle, "mine"),
                     inputBox(kSurbAddressPrompt, kSurbAddressTitle, "me@example.org"),
                     inputBox(kSurbIdentityPrompt, kSurbIdentityTitle, "Nym"),
                     inputBox(kSurbCountPrompt, kSurbCountTitle, count)});
        // surbSummaryText() reads the hop count from the model here, before the click has set it,
        // so it is given the value that the action takes from cbohopselect.
        m.hopcount = "4";
        p.expect(msg(surbSummaryText(m, {"mine", "me@example.org", "Nym", count}),
                     kSurbSummaryTitle, Buttons::OkCancel, Icon::Information));
        awaitPrompt(kConsoleWaitText, endsFirst);
        cmdmakesurbClick(m, s);
    }

    test::TempDir prog;
    // The order of these members matters: m and telling refer to parts of run, told to a part of
    // telling, and s to telling and the fakes in run, so each is built after what it refers to.
    test::StandInRun run{""};
    MainModel& m = run.model;
    TellingPrompter telling{run.fakes.prompter};
    std::vector<std::string>& told = telling.told;
    Services s{telling, run.fakes.launcher, run.fakes.clipboard, run.fakes.clock};
};

TEST_F(JudgedRuns, ACreateSurbThatFailsOrWritesNoBlocksIsToldAndItsFileGoes) {
    // The first row exits with 0, so only the printed words give the failure away; the second
    // prints nothing, so only the exit status does. The third sets no failing mode and makes the
    // client write no blocks by answering "abc" for the count.
    const Failing cases[] = {
        {"an error line, exit 0", "fail-loudly", "2", kCreateFailed, kLoudLast},
        {"nothing printed, exit 1", "fail-silently", "2", kCreateFailed + kSilent, kSilent},
        {"a count that is no number", "", "abc",
         "Create SURB: the Mixminion client wrote no reply blocks into ", "Wrote 0 reply blocks"},
    };
    for (const Failing& c : cases) {
        for (const bool endsFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (endsFirst ? ", ends first" : ", OK first"));
            told.clear();
            mode(c.mode);
            createSurb(c.count, endsFirst);
            ASSERT_EQ(1u, run.fakes.launcher.launches.size());
            EXPECT_EQ(WindowStyle::NormalFocus, run.fakes.launcher.launches[0].style);
            // Until its end is known the file stays, empty and unlisted.
            EXPECT_TRUE(m.surbfile.names.empty());
            // With OK first, this call ends the run. With endsFirst the hook has ended it already,
            // and the single box asserted below shows that a second call tells nothing more.
            run.fakes.launcher.finish();

            ASSERT_EQ(1u, told.size());
            EXPECT_EQ(0u, told[0].find(c.head)) << told[0];
            EXPECT_NE(std::string::npos, told[0].find(c.last)) << told[0];
            EXPECT_FALSE(entryExists(surb()));
            EXPECT_TRUE(m.surbfile.names.empty());
            EXPECT_TRUE(m.includefile.names.empty());
            // A hook left in place would end the next OK-first run at its wait prompt, and a
            // launch left in the list would break the count of one.
            run.fakes.prompter.atBox = nullptr;
            run.fakes.launcher.launches.clear();
        }
    }
}

TEST_F(JudgedRuns, AGoodCreateSurbKeepsItsBlocksAndListsThem) {
    for (const bool endsFirst : {true, false}) {
        SCOPED_TRACE(endsFirst ? "ends first" : "OK first");
        createSurb("2", endsFirst);
        run.fakes.launcher.finish();
        EXPECT_TRUE(told.empty());
        std::string text, error;
        EXPECT_TRUE(readOwnFile(surb(), text, error)) << error;
        EXPECT_NE(std::string::npos, text.find("-----BEGIN TYPE III REPLY BLOCK-----"));
        EXPECT_EQ(std::vector<std::string>{"mine.srb"}, m.surbfile.names);
        // Both rounds answer with the same name, so the file goes to let the second round start
        // without it.
        std::filesystem::remove(surb());
        run.fakes.prompter.atBox = nullptr;
    }
}

TEST_F(JudgedRuns, ADecodeThatFailsIsToldAndLeavesTheBodyAsItWas) {
    const Failing cases[] = {
        {"an error line, exit 0", "fail-loudly", "",
         "Decode SURB Msg: the Mixminion client reported a failure.\r\n\r\n", kLoudLast},
        {"nothing printed, exit 1", "fail-silently", "",
         "Decode SURB Msg: the Mixminion client reported a failure.\r\n\r\n" + kSilent, kSilent},
    };
    for (const Failing& c : cases) {
        for (const bool endsFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (endsFirst ? ", ends first" : ", OK first"));
            told.clear();
            mode(c.mode);
            // The two texts differ on purpose: a decode that succeeds makes them equal, so a
            // change to either one by a failed decode would show below.
            m.bodytext = "earlier\r\n";
            m.msg_body = "typed since";
            run.fakes.clipboard.value = "-----BEGIN TYPE III ANONYMOUS MESSAGE-----\nx";
            awaitPrompt(kDecodeWaitText, endsFirst);

            cmddecodesurbClick(m, s);
            run.fakes.launcher.finish();

            ASSERT_EQ(1u, told.size());
            EXPECT_EQ(0u, told[0].find(c.head)) << told[0];
            EXPECT_NE(std::string::npos, told[0].find(c.last)) << told[0];
            EXPECT_EQ("earlier\r\n", m.bodytext);
            EXPECT_EQ("typed since", m.msg_body);
            EXPECT_FALSE(entryExists(run.mix.file("tms1.txt")));
            EXPECT_FALSE(entryExists(run.mix.file("velkout.txt")));
            run.fakes.prompter.atBox = nullptr;
        }
    }
}

// Answered before the client was done, the decode is read once it is.
TEST_F(JudgedRuns, ADecodeAnsweredEarlyIsReadWhenTheClientIsDone) {
    m.bodytext = "earlier\r\n";
    run.fakes.clipboard.value =
        "-----BEGIN TYPE III ANONYMOUS MESSAGE-----\nMessage-type: plaintext\n\nHello\n"
        "-----END TYPE III ANONYMOUS MESSAGE-----\n";
    // OK is answered while the client still runs, so the click returns with the decode pending:
    // the body is unchanged and velkout.txt still exists until finish().
    awaitPrompt(kDecodeWaitText, false);
    cmddecodesurbClick(m, s);
    EXPECT_EQ("earlier\r\n", m.bodytext);
    EXPECT_TRUE(entryExists(run.mix.file("velkout.txt")));
    run.fakes.launcher.finish();
    EXPECT_TRUE(told.empty());
    // Only the message line is added, behind the earlier text: the marker lines and the
    // Message-type header are left out, and "Hello\n" has become "Hello\r\n".
    EXPECT_EQ("earlier\r\nHello\r\n", m.bodytext);
    EXPECT_EQ(m.bodytext, m.msg_body);
    EXPECT_FALSE(entryExists(run.mix.file("tms1.txt")));
    EXPECT_FALSE(entryExists(run.mix.file("velkout.txt")));
}

}  // namespace
}  // namespace velk
