// Inspect SURB: the report's text and the capture that brings it.
#include "surb/surbinspect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/commands.h"
#include "client/launcher.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "support/fakes.h"
#include "support/patientprompter.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

using test::msg;

// Line ends and commas both end a field and vanish, with the blank after a comma; then a line
// break goes before each entry word. So "a, Reply,b" joins to "aReplyb" and becomes "a", a break,
// "Replyb". Matching is by exact case and ignores word limits, which is why "XFirst" is split as
// well.
TEST(SurbReport, EachEntryWordStartsANewLineWhereverItStands) {
    const struct {
        const char* what;
        std::string capture, text;
    } cases[] = {
        {"empty", "", ""},
        {"no entry word: one line", "==== a.srb\nnothing here\n", "==== a.srbnothing here"},
        {"a word at the start of the capture", "Used: no\n", "\r\nUsed: no"},
        {"a word inside a field", "XFirst\n", "X\r\nFirst"},
        {"small letters do not count", "first used: expires reply\n", "first used: expires reply"},
        {"every word, and the fields run together",
         "==== f\nReply block hash: ab\nExpires at: 2026-12-28\nFirst server is: s at "
         "1.2.3.4:48099\nUsed: no\n",
         "==== f\r\nReply block hash: ab\r\nExpires at: 2026-12-28\r\nFirst server is: s at "
         "1.2.3.4:48099\r\nUsed: no"},
        {"commas end fields and are lost", "a, Reply,b\n", "a\r\nReplyb"},
        {"'Used' needs its colon", "Used no\n", "Used no"},
        {"words run into each other", "FirstFirst", "\r\nFirst\r\nFirst"},
        {"a cut-off word at the end", "Expire", "Expire"},
    };
    for (const auto& c : cases) EXPECT_EQ(surbReportText(c.capture), c.text) << c.what;
}

// Each half leaves out one requirement and meets the other: first a client folder without a SURB,
// then a SURB without a client folder.
TEST(InspectSurb, WithoutAChosenSurbNothingIsStarted) {
    test::Fakes f;
    MainModel m;
    m.mmdir = m.curdir = "/opt/mix";
    // A report is appended to this text, so a refused inspection must leave it exactly as it was.
    m.bodytext = "kept";
    f.prompter.expect(msg(kNoSurbSelected));
    inspectsurbClick(m, f.services);
    EXPECT_TRUE(f.launcher.launches.empty());
    EXPECT_EQ(m.bodytext, "kept");

    m.mmdir.clear();
    m.replysurb = "a.srb";
    f.prompter.expect(msg(kNoMixminionFolder));
    inspectsurbClick(m, f.services);
    EXPECT_TRUE(f.launcher.launches.empty());
}

TEST(InspectSurb, TwoInspectionsInARowShowBothReportsInAProgramFolderWithABlank) {
    test::TempDir parent;
    const std::string prog = parent.file("my velk") + kSep;
    const std::string mix = parent.file("Mix Minion");
    std::filesystem::create_directories(prog + "surbs");
    std::filesystem::create_directory(mix);
    test::installFakeClient(mix);
    // The blanks, apostrophe, percent signs and command substitution each mean something to some
    // shell; the name must reach the client as one unchanged argument.
    const std::string name = "it's 100% $(touch pwned).srb";
    std::ofstream(prog + "surbs" + kSep + name) << "-----BEGIN TYPE III REPLY BLOCK-----\n"
                                                   "Version: 0.2\n\nAAAA\n"
                                                   "-----END TYPE III REPLY BLOCK-----\n";
    auto launcher = makeSystemLauncher(false);
    test::PatientPrompter prompter(mix);
    prompter.awaitCommand("inspect-surbs");
    // One wait box for each inspection, scripted before the first. With quiet wiping set below, no
    // other box is expected.
    prompter.expectAll({msg(kWaitText, kWaitTitle), msg(kWaitText, kWaitTitle)});
    test::Fakes f;
    Services s{prompter, *launcher, f.clipboard, f.clock};
    MainModel m;
    m.progdir = prog;
    m.mmdir = m.curdir = mix;
    m.mnuqwipe = true;
    m.replysurb = name;
    m.bodytext = "before";

    inspectsurbClick(m, s);
    // Kept before the second run, so that what the first one added can be compared with what the
    // second adds.
    const std::string once = m.bodytext;
    inspectsurbClick(m, s);

    std::vector<test::Invocation> calls = test::readInvocations(mix);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args,
              (std::vector<std::string>{"inspect-surbs", prog + "surbs" + kSep + name}));
    EXPECT_EQ(calls[0].cwd, mix);
    const std::string report = once.substr(std::string("before").size());
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // first line has no break before it and follows the old text directly.
    EXPECT_EQ(report.rfind("==== " + prog + "surbs" + kSep + name + "\r\nReply block hash: ", 0),
              0u)
        << report;
    EXPECT_NE(report.find("\r\nExpires at: 2026-12-28 00:00:00 GMT\r\nFirst server is: "),
              std::string::npos);
    // The last 10 characters are the two of the line break and the eight of "Used: no", so nothing
    // may follow them.
    EXPECT_EQ(report.substr(report.size() - 10), "\r\nUsed: no");
    // The second report must be whole and equal to the first, added behind it without replacing
    // it.
    EXPECT_EQ(m.bodytext, "before" + report + report);
    EXPECT_EQ(m.msg_body, m.bodytext);
    EXPECT_FALSE(fileExists(inFolder(mix, "pwned")));
    // The capture file must be gone after the last run, so no report stays behind in the client's
    // folder.
    EXPECT_FALSE(fileExists(inFolder(mix, kCaptureFile)));
}

}  // namespace
}  // namespace velk
