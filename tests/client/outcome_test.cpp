/*
 * Checks the two judgements made on a client run that has ended: whether it failed, and which of
 * its last lines are worth showing. A table sends pairs of ending and output through runFailed,
 * with look-alikes that must not count as errors beside the real ones. A second test feeds
 * lastLines numbered lines mixed with blank ones. Nothing is launched: the runs are built by hand
 * from an ending, an exit status and a text.
 */
#include "client/outcome.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// Standing in front of many of the outputs below, it makes sure an error is also found when it
// isn't on the first line, and that these lines alone are no failure.
const std::string kBanner =
    "Mixminion version 0.0.8alpha3\n"
    "This software is for testing purposes only.  Anonymity is not guaranteed.\n";

// Builds one line with the level in brackets right after the time: logLine("ERROR", "x") gives
// "Dec 21 14:02:11.512 +0100 [ERROR] x" and a line end.
std::string logLine(const std::string& level, const std::string& message) {
    return "Dec 21 14:02:11.512 +0100 [" + level + "] " + message + "\n";
}

// The run is filled in the order ending, exit status, output. The name is used only in the failure
// message.
struct Case {
    const char* name;
    ClientRun run;
    bool failed;
};

// Exit status 0 doesn't settle the matter, as most failing rows have it: the text decides then.
// "[ERROR]" counts only as the level after a time, not inside a message or without one, and
// "ERROR:" only in capitals. A status other than 0 or a killed run fails whatever the text says.
TEST(RunOutcome, TableOfClientOutput) {
    const std::vector<Case> cases{
        {"banner only", {RunEnd::Exited, 0, kBanner}, false},
        {"nothing at all", {RunEnd::Exited, 0, ""}, false},
        {"trace", {RunEnd::Exited, 0, kBanner + logLine("TRACE", "Reading config")}, false},
        {"debug", {RunEnd::Exited, 0, kBanner + logLine("DEBUG", "Using 3 hops")}, false},
        {"info",
         {RunEnd::Exited, 0, kBanner + logLine("INFO", "Connecting to 18.244.0.188")},
         false},
        {"warn", {RunEnd::Exited, 0, kBanner + logLine("WARN", "Server list is old")}, false},
        {"error",
         {RunEnd::Exited, 0,
          kBanner + logLine("INFO", "Connecting") +
              logLine("ERROR", "Unable to connect to 18.244.0.188:48099")},
         true},
        {"fatal", {RunEnd::Exited, 0, kBanner + logLine("FATAL", "Cannot open keyring")}, true},
        {"error with CR LF", {RunEnd::Exited, 0, "Dec 21 14:02:11.512 +0000 [ERROR] x\r\n"}, true},
        {"a level's word inside an info message",
         {RunEnd::Exited, 0, kBanner + logLine("INFO", "Retrying after [ERROR] from server")},
         false},
        {"bracket without a time", {RunEnd::Exited, 0, "Subject: [ERROR] report\n"}, false},
        {"ERROR: line",
         {RunEnd::Exited, 0, kBanner + "ERROR: Can't parse address 'bob': No '@' in address\n"},
         true},
        {"ERROR: further down, no line end",
         {RunEnd::Exited, 0, kBanner + "ERROR: Invalid path"},
         true},
        {"error in lower case is chatter", {RunEnd::Exited, 0, "no error: all well\n"}, false},
        {"traceback",
         {RunEnd::Exited, 0,
          kBanner + "Traceback (most recent call last):\n"
                    "  File \"/usr/bin/mixminion\", line 5, in ?\n"
                    "    mixminion.Main.main(sys.argv)\n"
                    "IOError: [Errno 2] No such file or directory: 'surbs/a.srb'\n"},
         true},
        {"usage text",
         {RunEnd::Exited, 0,
          kBanner + "Usage: mixminion send [options] <-t address | -R reply-block-file>\n"
                    "Options:\n"
                    "  -h, --help:   Print this usage message and exit.\n"},
         true},
        {"exit 1 in silence", {RunEnd::Exited, 1, ""}, true},
        {"exit 1 after the banner", {RunEnd::Exited, 1, kBanner}, true},
        {"exit 2 with info", {RunEnd::Exited, 2, kBanner + logLine("INFO", "done")}, true},
        {"killed", {RunEnd::Killed, 0, kBanner}, true},
        {"killed mid-line", {RunEnd::Killed, 9, "Dec 21 14:02"}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(runFailed(c.run), c.failed) << c.name;
}

TEST(RunOutcome, LastLinesKeepTheNewestWithText) {
    std::string output;
    // Every line is followed by an empty one, so counting raw lines would return too few with
    // text. The CR must be gone from the result too.
    for (int i = 1; i <= 20; ++i) output += "line " + std::to_string(i) + "\r\n\n";
    const std::vector<std::string> last = lastLines(output);
    ASSERT_EQ(last.size(), 15u);
    EXPECT_EQ(last.front(), "line 6");
    EXPECT_EQ(last.back(), "line 20");
    // A line of blanks counts as empty, and a text with fewer lines than the limit is returned in
    // full, in its order.
    EXPECT_EQ(lastLines("a\n  \nb", 15), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(lastLines("").empty());
}

}  // namespace
}  // namespace velk
