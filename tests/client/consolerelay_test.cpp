// Velk's side of the console relay's frames: the client's output passes through whole however
// the pipe cuts it, and only the relay's own frame says how the client ended.
#include <gtest/gtest.h>

#include "client/consolerelay.h"
#include "client/relayframes.h"

namespace velk {
namespace {

struct ReaderCase {
    const char* name;
    std::string stream;
    std::string printed;
    RunEnd end;
    int exitCode;
    std::string reason;
};

std::string out(std::string_view bytes) { return relay::frame(relay::kOutput, bytes); }

class RelayReaderCases : public ::testing::TestWithParam<ReaderCase> {};

// Fed in pieces of every size from one byte up: a frame's head cut anywhere reads the same.
TEST_P(RelayReaderCases, ReadsTheSameWhereverThePipeCutsIt) {
    const ReaderCase& c = GetParam();
    for (std::size_t piece = 1; piece <= c.stream.size(); ++piece) {
        RelayReader reader;
        std::string printed;
        for (std::size_t at = 0; at < c.stream.size(); at += piece)
            reader.add(std::string_view(c.stream).substr(at, piece), printed);
        int exitCode = 0;
        std::string reason;
        EXPECT_EQ(printed, c.printed) << "pieces of " << piece;
        EXPECT_EQ(reader.end(exitCode, reason), c.end) << "pieces of " << piece;
        EXPECT_EQ(exitCode, c.exitCode) << "pieces of " << piece;
        EXPECT_EQ(reason, c.reason) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RelayReaderCases,
    ::testing::Values(
        ReaderCase{"OutputThenStatus", out("one\n") + out("two\n") + "x 1\n0", "one\ntwo\n",
                   RunEnd::Exited, 0, ""},
        ReaderCase{"AFailingStatus", out("ERROR: no\n") + "x 1\n1", "ERROR: no\n", RunEnd::Exited,
                   1, ""},
        // The client prints what looks like the relay's word; it stays the client's output.
        ReaderCase{"AForgedStatusInTheOutput", out("x 1\n0\n") + "x 1\n3", "x 1\n0\n",
                   RunEnd::Exited, 3, ""},
        ReaderCase{"BytesAsThePrintedThem", out(std::string("caf\xe9\0\n", 6)) + "x 1\n0",
                   std::string("caf\xe9\0\n", 6), RunEnd::Exited, 0, ""},
        // A status the system gives a crashed program.
        ReaderCase{"ACrashStatus", "x 10\n3221225477", "", RunEnd::Exited,
                   static_cast<int>(3221225477u), ""},
        ReaderCase{"NeverStarted", "n 9\nno client", "", RunEnd::NeverStarted, -1, "no client"},
        // The relay went without its word: killed, or the console window closed.
        ReaderCase{"NoStatus", out("half"), "half", RunEnd::Killed, -1, ""},
        ReaderCase{"ACutFrame", "o 10\nabc", "abc", RunEnd::Killed, -1, ""},
        // Nonsense from something else on the pipe ends the reading.
        ReaderCase{"AnUnknownTag", out("a") + "z 1\nb" + out("c") + "x 1\n0", "a", RunEnd::Killed,
                   -1, ""},
        ReaderCase{"ANonNumberStatus", "x 2\n-1", "", RunEnd::Killed, -1, ""},
        ReaderCase{"AnEndlessHead", std::string(100, 'o'), "", RunEnd::Killed, -1, ""},
        ReaderCase{"NothingAfterTheEnd", "x 1\n0" + out("late"), "", RunEnd::Exited, 0, ""}),
    [](const ::testing::TestParamInfo<ReaderCase>& param) { return param.param.name; });

}  // namespace
}  // namespace velk
