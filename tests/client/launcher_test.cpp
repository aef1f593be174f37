// The system launcher run for real against the stand-in client.
#include "client/launcher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/commandline.h"
#include "client/commands.h"
#include "client/reading.h"
#include "client/reallaunch.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/platform.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/systemtext.h"

namespace velk {
namespace {

using test::msg;
using test::RealCapture;
using test::RealLaunch;

// Each value holds something that quoting or a shell could break on: nothing at all, blanks,
// quotes, backslashes, percent signs, substitutions, separators or bytes outside ASCII. A value
// ending in a backslash matters because quotes simply put around it would leave that backslash
// before the closing quote.
const std::vector<std::string> kHostile = {
    "",           "two words",      "tab\there", "\"",
    "say \"hi\"", "trailing\\",     "\\\"",      "C:\\Program Files\\Mixminion\\",
    "100%",       "$(touch pwned)", "`id`",      "a;b",
    "a & b",      "a|b>c<d",        "'single'",  "caf\xc3\xa9",
};

// Each value goes on the line glued to an option through quoteArg and, unless empty, alone through
// argIfNeeded. The expected list grows in step with the line, so a value split in two, dropped or
// joined to its neighbour shifts the whole comparison.
TEST_F(RealLaunch, EachValueArrivesAsExactlyOneArgument) {
    for (WindowStyle style : {WindowStyle::Hidden, WindowStyle::NormalFocus}) {
        // Clears the record of the previous style's launch, so that calls[0] below belongs to this
        // one.
        std::filesystem::remove(inFolder(mmdir, "fakeclient.log"));
        std::string line = clientProgram(mmdir) + " send";
        std::vector<std::string> expected{"send"};
        for (const std::string& v : kHostile) {
            line += " --subject=" + quoteArg(v);
            expected.push_back("--subject=" + v);
            // An empty value is tried only inside the option, where "--subject=" must still arrive
            // as an argument of its own.
            if (v.empty()) continue;
            line += " " + argIfNeeded(v);
            expected.push_back(v);
        }
        LaunchResult r = launcher->launch(line, dir.path(), style);
        ASSERT_TRUE(r.ok) << r.error;

        // A successful launch tells only that the client started, so its record is waited for
        // before the arguments are compared.
        std::vector<test::Invocation> calls = test::waitForCall(mmdir, "send");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].args, expected);
        EXPECT_EQ(calls[0].cwd, dir.path());
    }
    // The client ran in this folder, so a shell that carried out "$(touch pwned)" would have left
    // the file here.
    EXPECT_FALSE(fileExists(dir.file("pwned")));
}

// Decode names the client by its full path too: a bare name is never looked for in the folder
// a program runs in.
TEST_F(RealLaunch, DecodeReachesTheClientInTheMixminionFolder) {
    LaunchResult r = launcher->launch(decodeCommand(mmdir), mmdir, WindowStyle::NormalFocus);
    ASSERT_TRUE(r.ok) << r.error;
    std::vector<test::Invocation> calls = test::waitForCall(mmdir, "decode");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].args,
              (std::vector<std::string>{"decode", "-i", "tms1.txt", "-o", "velkout.txt"}));
    // The file names in the arguments are relative, so the right folder matters as much as the
    // right arguments.
    EXPECT_EQ(calls[0].cwd, mmdir);
}

// Each row must fail in launch itself, with an error that contains the expected reason. Between
// them the rows break the program, the working folder and the text of the line.
TEST_F(RealLaunch, StartFailuresComeBackWithTheReason) {
    // The length is given because a string built from the pointer alone would stop at the zero
    // byte and come out empty.
    const std::string kCutShort("\0x", 2);
    std::string error;
    // This file exists but cannot be run, so its reason must differ from the one for a missing
    // file.
    ASSERT_TRUE(writePrivateFile(dir.file("notexec"), "#!/bin/sh\n", error));
    const struct {
        std::string line;
        std::string workDir;
        std::string reason;
    } cases[] = {
        {quoteArg(dir.file("missing")), dir.path(), test::missingFileText()},
        {"velk-no-such-program-anywhere", dir.path(), test::missingFileText()},
        {quoteArg(dir.file("notexec")), dir.path(), test::notAProgramText()},
        {clientProgram(mmdir), dir.file("gone"), test::missingFileText()},
        {"", dir.path(), "empty"},
        // The system would start the client itself, or hand it "a", or enter the folder.
        {quoteArg(inFolder(mmdir, kClientExe) + kCutShort) + " send", dir.path(),
         test::invalidNameText()},
        {clientProgram(mmdir) + " send --subject=" + quoteArg("a" + kCutShort), dir.path(),
         test::invalidNameText()},
        {clientProgram(mmdir) + " send", mmdir + kCutShort, test::invalidNameText()},
    };
    for (const auto& c : cases) {
        LaunchResult r = launcher->launch(c.line, c.workDir, WindowStyle::Hidden);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.line << ": " << r.error;
    }
    // Four of the rows name the real client. An empty record shows that none of them got as far as
    // running it, not even with an argument cut down to "a".
    EXPECT_TRUE(test::readInvocations(mmdir).empty());
}

// Both commands run, in order, but only the second one's output may come back. The listing is
// compared as a whole, so any line left over from update-servers would fail it.
TEST_F(RealCapture, ServerRefreshCapturesTheListingOnly) {
    std::string text = capture(serverRefreshLines(), "list-servers");

    EXPECT_EQ(lineReading(text),
              (std::vector<std::string>{"cassandra:relay", "frell:mbox smtp relay frag",
                                        "moria:smtp relay", "nyx:mbox relay frag", "thorn:smtp"}));
    std::vector<test::Invocation> calls = test::readInvocations(mmdir);
    // Stops the test here if a call is missing, since both entries are indexed below.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"update-servers"});
    EXPECT_EQ(calls[1].args,
              (std::vector<std::string>{"list-servers", "-D", "no", "-F", "caps", "-r"}));
    EXPECT_EQ(calls[1].cwd, mmdir);
}

TEST_F(RealCapture, HostileSurbPathReachesTheClientWhole) {
    const std::string surbs = dir.file("velk dir") + "/surbs";
    std::filesystem::create_directories(surbs);
    // The name mixes a single quote, which could end a quoted word early, with a substitution, a
    // separator, backticks, an ampersand and a percent sign. The folder above it adds a blank.
    const std::string path = surbs + "/it's $(touch pwned);`id` & 100%.srb";
    std::string error;
    ASSERT_TRUE(writePrivateFile(path,
                                 "-----BEGIN TYPE III REPLY BLOCK-----\nVersion: 0.2\n\nAAAA\n"
                                 "-----END TYPE III REPLY BLOCK-----\n",
                                 error));

    std::string text = capture(*inspectSurbLines(path), "inspect-surbs");

    std::vector<test::Invocation> calls = test::readInvocations(mmdir);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"inspect-surbs", path}));
    std::vector<std::string> lines = lineReading(text);
    ASSERT_FALSE(lines.empty());
    // The arguments show that the path reached the client whole; this header line, printed by the
    // client, shows that it also came back whole in the captured text.
    EXPECT_EQ(lines[0], "==== " + path);
    EXPECT_NE(text.find("Used: no"), std::string::npos);
    EXPECT_FALSE(fileExists(inFolder(mmdir, "pwned")));
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

using test::RealLaunch;

// The stand-in's own outputs that other handlers' tests rely on.
TEST_F(RealLaunch, StandInDecodesAndWritesReplyBlocks) {
    std::string error;
    // The input has a line before the message, a header, CR LF line ends and a line escaped with
    // "- ". Of all this, only "Hello" and "-- dashes" may remain, each ended by a plain newline.
    ASSERT_TRUE(writePrivateFile(inFolder(mmdir, "tms1.txt"),
                                 "ignored\r\n"
                                 "-----BEGIN TYPE III ANONYMOUS MESSAGE-----\r\n"
                                 "Message-type: plaintext\r\n"
                                 "\r\n"
                                 "Hello\r\n"
                                 "- -- dashes\r\n"
                                 "-----END TYPE III ANONYMOUS MESSAGE-----\r\n",
                                 error));
    ASSERT_TRUE(launcher->launch(decodeCommand(mmdir), mmdir, WindowStyle::Hidden).ok);
    // The two runs use different files, so the second need not wait for the first.
    ASSERT_TRUE(launcher
                    ->launch(clientProgram(mmdir) + " generate-surbs -D no -t me@example.org -o " +
                                 quoteArg(dir.file("my surbs.srb")) + " -n 2",
                             mmdir, WindowStyle::Hidden)
                    .ok);
    // Both launches may return while the clients still run, so the calls are waited for before the
    // output files are read.
    test::waitForCall(mmdir, "decode");
    test::waitForCall(mmdir, "generate-surbs");

    std::string decoded, blocks;
    ASSERT_TRUE(readFile(inFolder(mmdir, "velkout.txt"), decoded, error)) << error;
    EXPECT_EQ(decoded, "Hello\n-- dashes\n");
    ASSERT_TRUE(readFile(dir.file("my surbs.srb"), blocks, error)) << error;
    std::vector<std::string> lines = lineReading(blocks);
    // Guards the index 3 used below.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "-----BEGIN TYPE III REPLY BLOCK-----");
    EXPECT_EQ(lines[1], "Version: 0.2");
    EXPECT_EQ(lines[3].size(), 64u);
    EXPECT_EQ(lines.back(), "-----END TYPE III REPLY BLOCK-----");
    // "-n 2" asks for two blocks. The first and last lines would look the same with only one, so
    // the seam between the two is looked for as well.
    EXPECT_NE(blocks.find("-----END TYPE III REPLY BLOCK-----\n-----BEGIN"), std::string::npos);
}

}  // namespace
}  // namespace velk
