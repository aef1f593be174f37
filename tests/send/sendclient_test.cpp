// The send pipeline against the stand-in client, started by the real launcher.
#include <gtest/gtest.h>

#include "client/launcher.h"
#include "core/files.h"
#include "send/sendmsg.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"

namespace velk {
namespace {

TEST(SendToClient, HostileValuesArriveAsOneArgumentEach) {
    test::TempDir prog;
    test::TempDir parent;
    const std::string mix = parent.file("Mix Minion");  // a blank in the client's folder
    std::filesystem::create_directory(mix);
    test::installFakeClient(mix);
    auto launcher = makeSystemLauncher(false);
    test::Fakes f;
    Services s{f.prompter, *launcher, f.clipboard, f.clock};

    MainModel m;
    m.progdir = prog.path() + kSep;
    m.mmdir = m.curdir = mix;
    m.cbohopselect.text = "6";
    m.cbofirsthop.text = m.cbolasthop.text = "Auto";
    m.cbom2n.text = "None";
    m.chkclearonsend = false;
    // What the client takes, and hard on the quoting: a blank or a tab it would refuse, and a
    // double quote or a backslash in an address too.
    const std::string to = "bob'$HOME`id`|&%PATH%!^{-t}eve@example.org";
    const std::string subject = "50% off; $(touch pwned) & `id` \\\"";
    const std::string from = "Nym \\";
    const std::string refs = "<a@b> <c@d> \"x\"";
    m.to_addr.text = to;
    m.subject = subject;
    m.from_addr.text = from;
    m.refer = refs;
    m.msg_body = "Line one\r\nLine two";
    sendmsgClick(m, s);

    auto calls = test::waitForCall(mix, "send");
    ASSERT_EQ(1u, calls.size());
    const std::vector<std::string> want = {"send",
                                           "-D",
                                           "no",
                                           "--subject=" + subject,
                                           "--from=" + from,
                                           "-t",
                                           to,
                                           "-i",
                                           inFolder(mix, "tmsg.txt"),
                                           "-P",
                                           "*6",
                                           "--references=" + refs};
    EXPECT_EQ(want, calls[0].args);
    std::string body, error;
    ASSERT_TRUE(readFile(inFolder(mix, "tmsg.txt"), body, error));
    EXPECT_EQ("Line one\r\nLine two\r\n", body);
    EXPECT_FALSE(fileExists(inFolder(mix, "pwned")));
    EXPECT_FALSE(fileExists(prog.file("pwned")));
}

}  // namespace
}  // namespace velk
