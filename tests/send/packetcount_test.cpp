// Reading the client's count of packets, and which bodies are long enough to be counted.
#include "send/packetcount.h"

#include <gtest/gtest.h>

#include "send/sendcommand.h"

namespace velk {
namespace {

// Blanks around a count line are allowed, but other extra text, as in "x6 packets needed", makes
// it no count. A later line that does not match leaves an earlier count standing: "5 packets
// needed" followed by "packets needed" still gives 5.
TEST(PacketCountLine, TheLastCountLineOfWhatTheClientPrinted) {
    const std::string banner = "Mixminion version 0.0.8alpha3";
    const std::string log = "Jan 04 01:00:00.000 +0000 [INFO] Reading the server directory";
    const struct {
        std::vector<std::string> lines;
        // 0 stands for no usable count, which covers no lines at all, a printed zero and a number
        // too large to hold.
        int packets;
    } cases[] = {
        {{banner, log, "6 packets needed"}, 6},
        {{"1 packet needed"}, 1},
        {{"  12 packets needed  "}, 12},
        {{"3 packets needed", log}, 3},
        {{"3 packets needed", "5 packets needed"}, 5},
        {{"5 packets needed", "packets needed"}, 5},
        {{"packets needed"}, 0},
        {{"6 packets needed!"}, 0},
        {{"x6 packets needed"}, 0},
        {{"6 packets"}, 0},
        {{"0 packets needed"}, 0},
        {{"99999999999999999999 packets needed"}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The cases have no names, so a failure shows its lines joined.
        for (const auto& line : c.lines) shown += line + " | ";
        EXPECT_EQ(c.packets, packetsNeeded(c.lines)) << shown;
    }
}

TEST(PacketCountLine, OnlyABodyTooLongForOnePacketIsCounted) {
    // As written, a body has one more CR LF.
    EXPECT_FALSE(worthCounting(std::string(kOnePacketBodyBytes - 2, 'x')));
    // With the CR LF this is kOnePacketBodyBytes + 1, the first length over the limit; the body
    // above lands exactly on it.
    EXPECT_TRUE(worthCounting(std::string(kOnePacketBodyBytes - 1, 'x')));
    EXPECT_FALSE(worthCounting("A short message."));
}

TEST(PacketCountLine, TheCountTakesTheSendsDestinationFileAndPath) {
    SendCommand c;
    // Subject, sender, references and queueOnly are set so that the exact comparison fails if one
    // of them reaches the count's command.
    c.subject = "not counted";
    c.from = "Nym";
    c.destaddr = "bob@example.org";
    c.messageFile = "/mix/tcount.txt";
    // The path argument brings its own leading blank and option name.
    c.pathArg = " -P \"*5,frell\"";
    c.references = "<id@host>";
    c.queueOnly = true;
    EXPECT_EQ(" count-packets -D no -t \"bob@example.org\" -i \"/mix/tcount.txt\" -P \"*5,frell\"",
              countArguments(c));
    // destaddr is still set here: a reply block takes precedence, and -R replaces -t.
    c.replySurbPath = "/prog/surbs/a b.srb";
    EXPECT_EQ(
        " count-packets -D no -R \"/prog/surbs/a b.srb\" -i \"/mix/tcount.txt\" -P \"*5,frell\"",
        countArguments(c));
}

}  // namespace
}  // namespace velk
