/*
 * Checks how the output and the end of a client run become a verdict of Taken, Queued or Failed,
 * and which lines are kept to show the user. No process is started: text goes into an OutputJudge
 * through add, and end then closes it with the way the run ended and its exit code. The ClientRun
 * this gives is passed to runOutcome or clientReport, or its kept lines are read directly. Since
 * output may be cut at any byte, the same text is fed in several piece sizes and must give the
 * same verdict each time.
 */
#include "client/outcome.h"

#include <gtest/gtest.h>

#include "client/watchedrun.h"
#include "core/systemtexts.h"

namespace velk {
namespace {

// Stands in front of many cases to show that it decides nothing itself: alone it is Taken with
// exit code 0 and Failed with exit code 1.
const std::string kBanner =
    "Mixminion version 0.0.8alpha3\n"
    "This software is for testing purposes only.  Anonymity is not guaranteed.\n";

// Builds a whole log line with its line end. The level counts only in this place, right after the
// time: "[ERROR]" inside an INFO message, or after "Subject:", leaves the run Taken.
std::string logLine(const std::string& level, const std::string& message) {
    return "Dec 21 14:02:11.512 +0100 [" + level + "] " + message + "\n";
}

// The lines a send prints when its first server cannot be reached: the client keeps the
// packet and exits 0.
const std::string kLeftInQueue =
    "Jan 03 19:58:12.345 +0000 [WARN] Couldn't connect to 'Alpha' at 127.0.0.1:48101\n"
    "Jan 03 19:58:12.346 +0000 [INFO] Error while delivering packets; leaving 1/1 in queue\n";

// The output as the event loop hands it over: in pieces of `piece` bytes, cut anywhere.
ClientRun judgedInPieces(RunEnd end, int exitCode, const std::string& output, std::size_t piece) {
    OutputJudge judge;
    // The last piece is whatever remains: 10 bytes in pieces of 7 arrive as 7 and 3. Empty output
    // never reaches add, and piece must not be 0 or the loop would not advance.
    for (std::size_t at = 0; at < output.size(); at += piece) judge.add(output.substr(at, piece));
    return judge.end(end, exitCode);
}

// One row of the table below; the name serves only to tell which row failed.
struct Case {
    const char* name;
    RunEnd end;
    int exitCode;
    std::string output;
    Outcome outcome;
};

// The rows fix an order of precedence. A non-zero exit code, a killed or never started run, or an
// error line gives Failed even where packets were left in the queue; a queue line in the log gives
// Queued despite exit code 0; anything else is Taken. Long lines must not hide an error, whether
// it starts the line or follows on the next one.
TEST(RunOutcome, EachLineIsJudgedAsItArrivesInPiecesOfAnySize) {
    const std::vector<Case> cases{
        {"banner only", RunEnd::Exited, 0, kBanner, Outcome::Taken},
        {"nothing at all", RunEnd::Exited, 0, "", Outcome::Taken},
        {"trace", RunEnd::Exited, 0, kBanner + logLine("TRACE", "Reading config"), Outcome::Taken},
        {"debug", RunEnd::Exited, 0, kBanner + logLine("DEBUG", "Using 3 hops"), Outcome::Taken},
        {"info", RunEnd::Exited, 0, kBanner + logLine("INFO", "Connecting to 18.244.0.188"),
         Outcome::Taken},
        {"warn", RunEnd::Exited, 0, kBanner + logLine("WARN", "Server list is old"),
         Outcome::Taken},
        {"error", RunEnd::Exited, 0,
         kBanner + logLine("INFO", "Connecting") +
             logLine("ERROR", "Unable to connect to 18.244.0.188:48099"),
         Outcome::Failed},
        {"fatal", RunEnd::Exited, 0, kBanner + logLine("FATAL", "Cannot open keyring"),
         Outcome::Failed},
        {"error with CR LF", RunEnd::Exited, 0, "Dec 21 14:02:11.512 +0000 [ERROR] x\r\n",
         Outcome::Failed},
        {"a level's word inside an info message", RunEnd::Exited, 0,
         kBanner + logLine("INFO", "Retrying after [ERROR] from server"), Outcome::Taken},
        {"bracket without a time", RunEnd::Exited, 0, "Subject: [ERROR] report\n", Outcome::Taken},
        {"ERROR: line", RunEnd::Exited, 0,
         kBanner + "ERROR: Can't parse address 'bob': No '@' in address\n", Outcome::Failed},
        {"ERROR: further down, no line end", RunEnd::Exited, 0, kBanner + "ERROR: Invalid path",
         Outcome::Failed},
        {"error in lower case is chatter", RunEnd::Exited, 0, "no error: all well\n",
         Outcome::Taken},
        {"traceback", RunEnd::Exited, 0,
         kBanner + "Traceback (most recent call last):\n"
                   "  File \"/usr/bin/mixminion\", line 5, in ?\n"
                   "    mixminion.Main.main(sys.argv)\n"
                   "IOError: [Errno 2] No such file or directory: 'surbs/a.srb'\n",
         Outcome::Failed},
        {"usage text", RunEnd::Exited, 0,
         kBanner + "Usage: mixminion send [options] <-t address | -R reply-block-file>\n"
                   "Options:\n"
                   "  -h, --help:   Print this usage message and exit.\n",
         Outcome::Failed},
        {"exit 1 in silence", RunEnd::Exited, 1, "", Outcome::Failed},
        {"exit 1 after the banner", RunEnd::Exited, 1, kBanner, Outcome::Failed},
        {"exit 2 with info", RunEnd::Exited, 2, kBanner + logLine("INFO", "done"), Outcome::Failed},
        {"killed", RunEnd::Killed, 0, kBanner, Outcome::Failed},
        {"killed mid-line", RunEnd::Killed, 9, "Dec 21 14:02", Outcome::Failed},
        {"never started by its terminal", RunEnd::NeverStarted, -1, "", Outcome::Failed},
        {"packets left in the queue", RunEnd::Exited, 0, kBanner + kLeftInQueue, Outcome::Queued},
        {"some of the packets left", RunEnd::Exited, 0,
         logLine("INFO", "Error while delivering packets; leaving 2/3 in queue"), Outcome::Queued},
        {"the queue's words outside a log line", RunEnd::Exited, 0,
         "Subject: leaving 1/1 in queue\n", Outcome::Taken},
        {"left in the queue, then an error", RunEnd::Exited, 0,
         kLeftInQueue + logLine("ERROR", "Cannot write queue"), Outcome::Failed},
        {"left in the queue, exit 1", RunEnd::Exited, 1, kLeftInQueue, Outcome::Failed},
        {"an error long before the end", RunEnd::Exited, 0,
         logLine("ERROR", "Unable to connect") +
             [] {
                 std::string chatter;
                 // A hundred lines are more than the judge keeps, so the error has to be noticed
                 // when it arrives and not looked for at the end.
                 for (int i = 0; i < 100; ++i) chatter += logLine("INFO", "still here");
                 return chatter;
             }(),
         Outcome::Failed},
        {"an error after a line without end that is cut", RunEnd::Exited, 0,
         std::string(1 << 20, 'y') + "\n" + logLine("ERROR", "Unable to connect"), Outcome::Failed},
        {"a line too long to keep that starts with an error", RunEnd::Exited, 0,
         "ERROR: " + std::string(1 << 20, 'x'), Outcome::Failed},
    };
    for (const Case& c : cases) {
        // Pieces of one byte split every marker, so "[ERROR]" arrives over seven calls. The last
        // size hands over the whole output at once, and is raised to 1 for a row without output.
        for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096},
                                  std::max<std::size_t>(c.output.size(), 1)}) {
            EXPECT_EQ(runOutcome(judgedInPieces(c.end, c.exitCode, c.output, piece)), c.outcome)
                << c.name << ", in pieces of " << piece;
        }
    }
}

TEST(RunOutcome, OnlyTheLastLinesWithTextAreKeptEachCutToItsStart) {
    std::string output;
    for (int i = 1; i <= 20; ++i) output += "line " + std::to_string(i) + "\r\n\n  \n";
    const ClientRun run = judgedInPieces(RunEnd::Exited, 0, output, 5);
    ASSERT_EQ(run.lastLines.size(), kShownLines);
    EXPECT_EQ(run.lastLines.front(), "line 6");
    EXPECT_EQ(run.lastLines.back(), "line 20");
    EXPECT_TRUE(judgedInPieces(RunEnd::Exited, 0, "", 1).lastLines.empty());

    // A line of two-byte letters is cut between letters, so the box never gets half of one.
    std::string letters;
    // Makes 200,000 bytes. The single "x" put in front moves every letter to an odd offset, so a
    // cut at an even length would fall inside one.
    for (int i = 0; i < 100000; ++i) letters += "\xc3\xa9";
    const ClientRun cut = judgedInPieces(RunEnd::Exited, 0, "x" + letters + "\nlast", 333);
    ASSERT_EQ(cut.lastLines.size(), 2u);
    const std::string& kept = cut.lastLines.front();
    EXPECT_LE(kept.size(), kKeptLineBytes);
    // Keeping letters whole may cost one byte at most, so the kept size is the limit or one less.
    EXPECT_GT(kept.size(), kKeptLineBytes - 2);
    EXPECT_EQ(kept, ("x" + letters).substr(0, kept.size()));
    // One byte for "x" and two for each whole letter always add up to an odd size.
    EXPECT_EQ(kept.size() % 2, 1u) << "ends inside a letter";
    EXPECT_EQ(cut.lastLines.back(), "last");
}

TEST(RunOutcome, TheLineThatFailedTheRunIsKeptAfterItLeftTheTail) {
    std::string output = kBanner + logLine("ERROR", "Unable to connect");
    // Enough later lines to push the first error out of the kept tail. The second error then shows
    // that the first one is held and not replaced.
    for (int i = 0; i < 40; ++i) output += logLine("INFO", "retrying");
    output += logLine("ERROR", "Gave up");
    const ClientRun run = judgedInPieces(RunEnd::Exited, 0, output, 64);
    EXPECT_EQ(run.failureLine, "Dec 21 14:02:11.512 +0100 [ERROR] Unable to connect");
    // A run can fail by its exit code alone, and then there is no line to name.
    EXPECT_TRUE(judgedInPieces(RunEnd::Exited, 1, kBanner, 64).failureLine.empty());
}

TEST(RunOutcome, TheLinesAreReadAsTheRunWroteThemAndSomeLeftOut) {
    // As a batch run's reader does: the interpreter's echo goes, the rest is made text.
    OutputJudge judge([](std::string_view bytes) -> std::optional<std::string> {
        // Returning nullopt leaves the line out, whereas text that is returned stands in for the
        // raw bytes. The angle brackets make it visible that a kept line went through here.
        if (bytes.substr(0, 5) == "C:\\x>") return std::nullopt;
        return bytes.empty() ? "" : "<" + std::string(bytes) + ">";
    });
    // The echo of "exit" is split between two calls. The reader must be given the joined line, or
    // "it" would lose its prompt and be kept as "<it>".
    judge.add("\r\nC:\\x>mixminion update-servers\r\nDirectory updated\r\n\r\nC:\\x>ex");
    judge.add("it\r\n");
    const ClientRun run = judge.end(RunEnd::Exited, 0);
    EXPECT_EQ(run.lastLines, (std::vector<std::string>{"<Directory updated>"}));
}

// The box names the terminal, with what it said, not the client, which never ran.
TEST(RunOutcome, ARunItsTerminalNeverStartedSaysSo) {
    // What the terminal said comes first, then a blank line, then the fixed text. With no output
    // the fixed text stands alone, without an empty line before it.
    const std::string never = kNeverStartedTexts.here();
    EXPECT_EQ("sakura: mangled quoting\r\n\r\n" + never,
              clientReport(judgedRun(RunEnd::NeverStarted, -1, "sakura: mangled quoting\n")));
    EXPECT_EQ(never, clientReport(judgedRun(RunEnd::NeverStarted, -1, "")));
}

}  // namespace
}  // namespace velk
