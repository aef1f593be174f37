// Send and the client's count of a long message's packets, with the stand-in client really run.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/scratchfiles.h"
#include "send/sendmsg.h"
#include "support/fakeclient_helpers.h"
#include "support/readytosend.h"
#include "support/reportinglauncher.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

using test::msg;
using Commands = std::vector<std::string>;

// Random letters in lines, as a long text that hardly compresses: about 90 KB of it needs 4
// packets by the stand-in's count.
std::string randomText(std::size_t size) {
    static const char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937 gen(31);
    std::string text;
    while (text.size() < size) {
        text += letters[gen() % 64];
        if (text.size() % 78 == 76) text += "\r\n";
    }
    return text;
}

const std::string kLong = randomText(90 * 1024);
// As long, and one packet once compressed.
const std::string kRepeated = [] {
    std::string text;
    while (text.size() < 90 * 1024) text += "The same line again and again.\r\n";
    return text;
}();
const std::string kFragSomewhere = "frell:mbox smtp relay frag\r\nmoria:smtp relay\r\n";
const std::string kNoFrag = "moria:smtp relay\r\nthorn:smtp\r\n";
const std::string kTo = "bob@example.org";

std::string previewText(const std::string& pathargs) {
    return "This is the command line being sent to Mixminion.\r\nIf there is an error, you can "
           "abort the message by clicking 'Cancel'\r\n\r\n" +
           pathargs;
}

const std::string kShort = "A short message.";

// A Mixminion folder of its own for one case of a table: the stand-in, counting `packets` when
// given, and a mail of `body` ready to send through it.
struct CaseFolder {
    CaseFolder(const std::string& progdir, const std::string* body, const char* packets) {
        test::installFakeClient(folder.path());
        model = test::readyToSend(progdir, folder.path());
        model.msg_body = body ? *body : kShort;
        if (*packets) std::ofstream(folder.file("packets.txt")) << packets << "\n";
    }
    // The commands the stand-in ran, in order.
    Commands ran() const {
        Commands out;
        for (const auto& call : test::readInvocations(folder.path())) out.push_back(call.args[0]);
        return out;
    }
    test::TempDir folder;
    MainModel model;
};

class PacketCount : public ::testing::Test {
  protected:
    test::TempDir prog;
    test::TempDir mix;
    test::RunningFakes f;
    MainModel m;

    void SetUp() override {
        test::installFakeClient(mix.path());
        m = test::readyToSend(prog.path(), mix.path());
        m.to_addr.text = kTo;
    }
    void beside(const std::string& name, const std::string& text) {
        std::ofstream(mix.file(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name) {
        std::string text, error;
        readFile(mix.file(name), text, error);
        return text;
    }
    // The commands the stand-in ran, in order.
    Commands commands() {
        Commands out;
        for (const auto& call : test::readInvocations(mix.path()))
            out.push_back(call.args.empty() ? "" : call.args[0]);
        return out;
    }
    // A send whose client runs are over when it returns.
    void send(const SendOptions& options = {}) {
        sendMessage(m, f.services, options);
        f.launcher.finish();
    }
};

TEST_F(PacketCount, TheVerdictOfEachMessage) {
    const struct {
        const char* why;
        const std::string* body;
        const char* packets;  // what the stand-in counts; empty: its own count
        std::optional<std::string> listing;
        const char* lastHop;
        Commands ran;
        std::optional<std::string> box;
    } cases[] = {
        {"a short body costs no run of the client", nullptr, "", kNoFrag, "moria", {"send"}, {}},
        {"a long body through a last hop without frag",
         &kLong,
         "",
         kFragSomewhere,
         "moria",
         {"count-packets"},
         "The message needs 4 packets, so it can only leave through an exit server that "
         "reassembles fragments (frag) and delivers by smtp; the exit server moria does not "
         "reassemble them (it offers smtp relay).\r\n\r\nServers of the last server list that "
         "do: frell.\r\n\r\nNothing was sent."},
        {"a long body through a last hop with frag",
         &kLong,
         "",
         kFragSomewhere,
         "frell",
         {"count-packets", "send"},
         {}},
        {"a long body that compresses into one packet",
         &kRepeated,
         "",
         kNoFrag,
         "moria",
         {"count-packets", "send"},
         {}},
        {"Auto, and a server with frag",
         &kLong,
         "3",
         kFragSomewhere,
         "Auto",
         {"count-packets", "send"},
         {}},
        {"Auto, and no server with frag",
         &kLong,
         "3",
         kNoFrag,
         "Auto",
         {"count-packets"},
         "The message needs 3 packets, so it can only leave through an exit server that "
         "reassembles fragments (frag) and delivers by smtp, and no server of the last server "
         "list does.\r\n\r\nPress Update Servers for a newer list. Nothing was sent."},
        {"no Update Servers yet: nothing would use the count",
         &kLong,
         "",
         std::nullopt,
         "Auto",
         {"send"},
         {}},
        {"a count that says nothing readable lets the send go on",
         &kLong,
         "many",
         kNoFrag,
         "moria",
         {"count-packets", "send"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CaseFolder one(prog.path(), c.body, c.packets);
        MainModel& model = one.model;
        model.serverlisting = c.listing;
        model.cbolasthop = {{"Auto", "frell", "moria"}, c.lastHop};
        if (c.box) f.prompter.expect(msg(*c.box, kProgramTitle, Buttons::Ok, Icon::Critical));
        sendMessage(model, f.services, {});
        f.launcher.finish();
        EXPECT_EQ(c.ran, one.ran());
        EXPECT_EQ(!c.box, entryExists(one.folder.file("tmsg.txt")));
        EXPECT_FALSE(entryExists(one.folder.file(kCountFile)));
        EXPECT_TRUE(f.prompter.done()) << f.prompter.pending();
    }
}

// The count gets the send's own destination and path, and the body exactly as tmsg.txt gets it
// (signature and included reply block too), in a copy of its own that is wiped at once.
TEST_F(PacketCount, TheCountReadsTheSendsArgumentsAndItsBodyAsSent) {
    const std::string block =
        "-----BEGIN TYPE III REPLY BLOCK-----\r\nVersion: 0.2\r\n\r\nQUJD\r\n"
        "-----END TYPE III REPLY BLOCK-----\r\n";
    std::ofstream(inFolder(surbFolder(m), "mine.srb"), std::ios::binary) << block;
    m.msg_body = kLong;
    m.Chksig = true;
    m.sigline1 = "Nym";
    m.chkincsurb = true;
    m.incsurb = "mine.srb";
    m.cbofirsthop = {{"Auto", "frell"}, "frell"};
    m.cbolasthop = {{"Auto", "frell"}, "frell"};
    m.cbohopselect.text = "4";
    m.serverlisting = kFragSomewhere;
    f.prompter.expect(
        msg("Once this message is successfully sent\r\nYou should delete the SURB file: mine.srb"));
    send();
    const auto calls = test::readInvocations(mix.path());
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ((Commands{"count-packets", "-D", "no", "-t", kTo, "-i", mix.file(kCountFile), "-P",
                        "frell,*2,frell"}),
              calls[0].args);
    EXPECT_EQ("send", calls[1].args[0]);
    EXPECT_EQ(mix.path(), calls[0].cwd);
    const std::string sent = read("tmsg.txt");
    EXPECT_EQ(kLong + "\r\n\r\n-- \r\nNym\r\n\r\n\r\n\r\n\r\n" + block + "\r\n\r\n", sent);
    EXPECT_EQ(sent, read("counted.txt"));
    EXPECT_FALSE(entryExists(mix.file(kCountFile)));
}

// A count that does not end is ended, with what it started, and the send goes on unchecked.
TEST_F(PacketCount, ACountThatHangsIsEndedAndTheSendGoesOn) {
    beside("packets.txt", "hang\n");
    m.msg_body = kLong;
    m.serverlisting = kNoFrag;
    m.cbolasthop = {{"Auto", "moria"}, "moria"};
    SendOptions options;
    options.countWait = std::chrono::milliseconds(300);
    sendMessage(m, f.services, options);
    ASSERT_EQ(2u, f.launcher.launches.size());
    EXPECT_NE(std::string::npos, f.launcher.launches[0].commandLine.find(" count-packets "));
    EXPECT_NE(std::string::npos, f.launcher.launches[1].commandLine.find(" send "));
    EXPECT_EQ(1u, f.launcher.running());  // the send alone: the count was ended
    const long counter = std::atol(read("hanging").c_str());
    ASSERT_GT(counter, 0);
    EXPECT_NE(0, ::kill(static_cast<pid_t>(counter), 0));
    EXPECT_FALSE(entryExists(mix.file(kCountFile)));
    f.launcher.finish();
    EXPECT_EQ((Commands{"send"}), commands());  // a killed count logs no call
    EXPECT_EQ(kLong + "\r\n", read("tmsg.txt"));
}

// With Debug ticked the count stands below the command line, in a line of Velk's own; the
// command line's text before it stays as it was.
TEST_F(PacketCount, ThePreviewShowsTheCountBelowItsText) {
    const struct {
        const std::string* body;
        const char* packets;
        std::optional<std::string> line;
        Commands ran;
    } cases[] = {
        {&kLong, "3", "Velk: the client counts 3 packets for this message.", {"count-packets"}},
        {&kRepeated, "", "Velk: the client counts 1 packet for this message.", {"count-packets"}},
        {&kLong,
         "many",
         "Velk: the client could not count the packets of this message, so the exit server was "
         "not checked for reassembling them.",
         {"count-packets"}},
        {nullptr, "3", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packets);
        CaseFolder one(prog.path(), c.body, c.packets);
        MainModel& model = one.model;
        model.chkdebug = true;  // the count is made for the preview even with no listing
        std::string want = previewText(" send -D no --subject=\"\" -t \"bob@example.org\" -i \"" +
                                       one.folder.file("tmsg.txt") + "\" -P \"*6\"");
        if (c.line) want += "\r\n\r\n" + *c.line;
        // Keys pressed while the window waited for the count must not answer it.
        test::Expect preview =
            msg(want, "Command line Preview", Buttons::OkCancel, Icon::None, Answer::Cancel);
        f.prompter.expect(c.line ? test::unbiddenBox(preview) : preview);
        sendMessage(model, f.services, {});
        f.launcher.finish();
        EXPECT_EQ(c.ran, one.ran());
        EXPECT_EQ(c.body ? *c.body : kShort, model.msg_body);
        EXPECT_TRUE(f.prompter.done()) << f.prompter.pending();
    }
}

}  // namespace
}  // namespace velk
