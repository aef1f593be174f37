/*
 * Drives sendmsgClick against a form model and a set of fake services, then checks the client's
 * command line, the body in tmsg.txt, the boxes shown and the state the form is left in. The
 * fixture supplies two temporary folders and a form ready for mail through six hops; a test
 * changes a few fields, queues the boxes it expects, clicks and compares. Boxes have to be queued
 * before the click, because their answers steer the handler while it runs. Tests that loop over
 * cases either copy the model or reset the fields and recorded launches, so that one case does not
 * colour the next. Two plain tests check the pieces of text that the body is assembled from.
 */
#include "send/sendmsg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/commandline.h"
#include "core/files.h"
#include "core/gateways.h"
#include "send/sendbody.h"
#include "send/sendcommand.h"
#include "support/fakes.h"
#include "support/gateways.h"
#include "surb/surbdelete.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

using test::msg;
using Args = std::vector<std::string>;

// Common ground for the send tests. GoogleTest builds a new fixture for every test, so folders,
// fakes and form start afresh each time, but within a test they are shared by all passes of a
// loop.
class Send : public ::testing::Test {
  protected:
    test::GatewayDomains gateways;  // a build with real domains; the placeholders are refused
    // prog plays the program's own folder, with the SURB folder beneath it. mix plays the client's
    // folder: the launched path starts there and tmsg.txt is written there.
    test::TempDir prog;
    test::TempDir mix;
    test::Fakes f;
    MainModel m;

    // The baseline form: no destination, no subject, no gateway and no signature. Six hops with
    // both ends on Auto are what turn into "-P *6" in the expected command lines.
    void SetUp() override {
        // progdir carries a trailing separator while mmdir and curdir do not. It is set first
        // because surbFolder(m) below works from the model.
        m.progdir = prog.path() + kSep;
        m.mmdir = m.curdir = mix.path();
        m.cbohopselect.text = "6";
        m.cbofirsthop.text = m.cbolasthop.text = "Auto";
        m.cbom2n.text = "None";
        m.chkclearonsend = false;
        m.mnuqwipe = true;
        std::filesystem::create_directory(prog.file("surbs"));
        // The reply list and the include list look at the same folder, so one file made by surb()
        // is offered in both.
        m.surbfile.folder = m.includefile.folder = surbFolder(m);
    }
    // Puts a block in the SURB folder and refreshes both lists. The stream is a temporary that
    // closes at the end of its statement, so the text is on the disk before the lists are reread.
    // Binary mode keeps the line ends as the test wrote them.
    void surb(const std::string& name, const std::string& text) {
        std::ofstream(inFolder(prog.file("surbs"), name), std::ios::binary) << text;
        rereadSurbLists(m);
    }
    // The arguments the client would receive, program first.
    Args launched() {
        // An ASSERT cannot be used in a function that returns a value, so the count is only
        // expected here and the next line keeps an empty list from being indexed.
        EXPECT_EQ(1u, f.launcher.launches.size());
        if (f.launcher.launches.empty()) return {};
        return splitCommandLine(f.launcher.launches[0].commandLine);
    }
    // The result of the read is dropped, so this does not tell a missing file from an empty one.
    // Tests that care whether the file is there check for it separately.
    std::string tmsg() {
        std::string text, error;
        readFile(mix.file("tmsg.txt"), text, error);
        return text;
    }
    // The four arguments that open each launch. After them, args[4] is --subject; without a From
    // line args[5] is the destination switch and args[6] its value, and with one both move up by
    // one. Tests below index by these positions.
    Args expectedHead() { return {mix.file(kClientExe), "send", "-D", "no"}; }
};

// Pins the order of the options and checks the launch twice: once split into arguments and once as
// raw text.
TEST_F(Send, MailWithEveryOption) {
    m.to_addr.text = "bob@example.org";
    m.subject = "Hello there";
    m.from_addr.text = "Nym";
    m.refer = "<id@host>";
    m.chkqueueonly = true;
    m.msg_body = "Body";
    sendmsgClick(m, f.services);
    Args want = expectedHead();
    for (const char* a : {"--subject=Hello there", "--from=Nym", "-t", "bob@example.org", "-i"})
        want.push_back(a);
    want.push_back(mix.file("tmsg.txt"));
    for (const char* a : {"-P", "*6", "--references=<id@host>", "--queue"}) want.push_back(a);
    EXPECT_EQ(want, launched());
    // The raw text is compared too, because splitting hides the blanks: there is one before "send"
    // and one after "--queue". The program path is not part of pathargs.
    EXPECT_EQ(" send -D no --subject=\"Hello there\" --from=\"Nym\" -t \"bob@example.org\" -i \"" +
                  mix.file("tmsg.txt") + "\" -P \"*6\" --references=\"<id@host>\" --queue ",
              m.pathargs);
    EXPECT_EQ(WindowStyle::Hidden, f.launcher.launches[0].style);
    EXPECT_EQ("Body\r\n", tmsg());
    // Where files can be limited to their owner the mode has to be exactly read and write for the
    // owner. The body is the plain message, so a group or world bit would let other accounts read
    // it.
    if (kOwnerOnlyFiles) {
        EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                  std::filesystem::status(mix.file("tmsg.txt")).permissions());
    }
}

// tmsg.txt already exists as a link to a file elsewhere. Opening it for writing would follow the
// link and overwrite that file, so the send has to replace the entry itself.
TEST_F(Send, APlantedLinkNamedTmsgGoesAndWhatItLeadsToKeepsItsBytes) {
    test::TempDir elsewhere;
    std::ofstream(elsewhere.file("victim")) << "precious";
    std::error_code ec;
    // The overload with an error code does not throw, so a system that refuses to make links skips
    // the test instead of failing it.
    std::filesystem::create_symlink(elsewhere.file("victim"), mix.file("tmsg.txt"), ec);
    if (ec) GTEST_SKIP() << "no links here: " << ec.message();
    m.to_addr.text = "bob@example.org";
    m.msg_body = "Body";

    sendmsgClick(m, f.services);

    std::string kept, error;
    ASSERT_TRUE(readFile(elsewhere.file("victim"), kept, error)) << error;
    EXPECT_EQ("precious", kept);
    // is_symlink looks at the entry and not at its target, so this shows that an ordinary file now
    // stands under the name.
    EXPECT_FALSE(std::filesystem::is_symlink(mix.file("tmsg.txt")));
    EXPECT_EQ("Body\r\n", tmsg());
    EXPECT_EQ(1u, f.launcher.launches.size());
}

// The check of values has to run before the signature is added, the body written, the preview
// shown or the form cleared. Each of those is switched on here, so a check that came later would
// leave a trace.
TEST_F(Send, AValueTheClientWouldRefuseStopsTheSendWithTheFormAsItWas) {
    m.to_addr.text = "bob@example.org";
    // The two bytes C3 A9 are one character in UTF-8. The box shows them together and counts
    // characters from 1: C, a, f, then position 4.
    m.subject = "Caf\xC3\xA9 au lait";
    m.msg_body = "Hi";
    m.Chksig = true;
    m.sigline1 = "sig";
    m.chkdebug = true;  // no preview either: the check comes first
    m.chkclearonsend = true;
    f.prompter.expect(
        msg("The Subject holds \"\xC3\xA9\" at position 4. The client accepts only "
            "plain ASCII letters, digits and punctuation.",
            kProgramTitle, Buttons::Ok, Icon::Critical));

    sendmsgClick(m, f.services);

    EXPECT_TRUE(f.launcher.launches.empty());
    EXPECT_FALSE(entryExists(mix.file("tmsg.txt")));
    EXPECT_EQ("Hi", m.msg_body);
    EXPECT_EQ("bob@example.org", m.to_addr.text);
    EXPECT_EQ("Caf\xC3\xA9 au lait", m.subject);
    EXPECT_TRUE(m.Chksig);
}

// The gateways want the groups in different shapes. The first joins them with "=", the second with
// "+", the third uses "=" but leaves out the mail2news- prefix, and the fourth takes the bare
// group with no stamp.
TEST_F(Send, NewsThroughEachGateway) {
    struct Case {
        int gateway;
        std::string dest;
    } cases[] = {
        {1, "mail2news-20261221-alt.test=alt.anonymous" + gatewayEntry(1)},
        {2, "mail2news-20261221-alt.test+alt.anonymous" + gatewayEntry(2)},
        {3, "20261221-alt.test=alt.anonymous" + gatewayEntry(3)},
        {4, "alt.test" + gatewayEntry(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gateway);
        // launched() expects exactly one launch, so those of the pass before have to go.
        f.launcher.launches.clear();
        // Gateway 4 gets a single group, since two would bring up the crossposting question. The
        // box is filled again on each pass because a send rewrites it: after a pass with "=" it
        // would no longer hold the comma.
        m.setNewsgroupText(c.gateway == 4 ? "alt.test" : "alt.test, alt.anonymous");
        m.cbom2n.text = gatewayEntry(c.gateway);
        m.subject = "post";
        sendmsgClick(m, f.services);
        Args args = launched();
        // Stops the test before args[5] and args[6] are read from a list that is too short.
        ASSERT_GE(args.size(), 7u);
        EXPECT_EQ("-t", args[5]);
        EXPECT_EQ(c.dest, args[6]);
    }
}

// The position counts what was typed, not the address made from it. "alt.test," takes 9 characters
// and the two blanks reach 11, "alt" ends at 14, so the dots are 15 and 16 and the second is at
// fault. In the joined address, with its prefix and a single "+", the same dot would be the 33rd.
TEST_F(Send, AFaultInTheGroupsIsNamedInTheNewsGroupBoxWhereItWasTyped) {
    m.setNewsgroupText("alt.test,  alt..privacy");
    m.cbom2n.text = gatewayEntry(2);
    m.subject = "post";
    f.prompter.expect(
        msg("The NewsGroup box holds \".\" at position 16. The client accepts a dot "
            "in an address only between two parts of a name, never at either end "
            "or next to another dot.",
            kProgramTitle, Buttons::Ok, Icon::Critical));
    sendmsgClick(m, f.services);
    EXPECT_TRUE(f.prompter.done());
    EXPECT_TRUE(f.launcher.launches.empty());
}

TEST_F(Send, PlaceholderGatewaysStopBeforeAnythingIsWritten) {
    // Takes the place of the fixture's domains in this test. The second and fourth entries count
    // as placeholders, while the first and third pass as real domains.
    test::GatewayDomains placeholders(
        {"gw1.example.org", "mail2news2.invalid", "gw3.example.org", "invalid"});
    for (int gateway : {2, 4}) {
        SCOPED_TRACE(gateway);
        m.setNewsgroupText("alt.test");
        m.cbom2n.text = gatewayEntry(gateway);
        m.subject = "post";
        m.msg_body = "Body";
        // Clearing is switched on so that the subject and body found afterwards show that the stop
        // came before the form was emptied.
        m.chkclearonsend = true;
        f.prompter.expect(
            msg("There is no real address for the gateway " + gatewayEntry(gateway) +
                    ", so nothing can be posted through it.\r\n\r\nSet the gateway's domain "
                    "under Help | Config (Mail2News Gateways). Nothing was sent.",
                kProgramTitle, Buttons::Ok, Icon::Critical));
        sendmsgClick(m, f.services);
        EXPECT_TRUE(f.launcher.launches.empty());
        EXPECT_FALSE(fileExists(mix.file("tmsg.txt")));
        EXPECT_EQ("Body", m.msg_body);  // the form stays for another gateway
        EXPECT_EQ("post", m.subject);
    }
    // A gateway with a real domain, and mail, still go out.
    m.cbom2n.text = gatewayEntry(3);
    // The newsgroup is still in the box from the refused passes, so changing the gateway is all
    // this post needs.
    sendmsgClick(m, f.services);
    // The placeholder gateway is chosen again, but with the newsgroup box empty the message is
    // mail and the gateway is not consulted. The launch above and this one make the two counted
    // below.
    m.cbom2n.text = gatewayEntry(2);
    m.setNewsgroupText("");
    m.to_addr.text = "bob@example.org";
    sendmsgClick(m, f.services);
    EXPECT_EQ(2u, f.launcher.launches.size());
}

// Checks quoting by a round trip: the command line is split again and each value must come back
// unchanged. A backslash at the end of a value is the hard case, because it lands right before the
// closing quote and could be read as escaping it.
TEST_F(Send, HostileValuesEachStayOneArgument) {
    // Values the client takes, each hard on the quoting; what it refuses never gets this far.
    const struct {
        std::string to, text, from;
    } hostile[] = {
        {"'quoted'`id`@example.org", "a \"quoted\" \\\" word", "a \\ word"},
        {"trailing^@example.org", "trailing\\", "trailing\\"},
        {"$rm&%PATH%|!@example.org", "$(rm -rf ~); & %PATH%", "$(rm -rf ~); & %PATH%"},
    };
    for (const auto& v : hostile) {
        SCOPED_TRACE(v.text);
        f.launcher.launches.clear();
        m.to_addr.text = v.to;
        m.subject = v.text;
        m.refer = v.text;
        m.from_addr.text = v.from;
        sendmsgClick(m, f.services);
        Args args = launched();
        // Four for the head, then --subject, --from, -t and its address, -i and its path, -P and
        // its hops, and --references: thirteen. A value that broke out of its quotes would change
        // the count or move the ones after it.
        ASSERT_EQ(13u, args.size());
        EXPECT_EQ("--subject=" + v.text, args[4]);
        EXPECT_EQ("--from=" + v.from, args[5]);
        EXPECT_EQ(v.to, args[7]);
        EXPECT_EQ("--references=" + v.text, args[12]);
    }
}

// Compares whole argument lists for small variations of the form. An empty subject still sends
// "--subject=", while From and References disappear when they are too short to count.
TEST_F(Send, CommandLineShapes) {
    struct Case {
        const char* name;
        std::function<void(MainModel&)> set;
        Args tail;  // what follows "send -D no"
    };
    const std::string tmsgPath = mix.file("tmsg.txt");
    std::vector<Case> cases = {
        {"empty subject",
         [](MainModel& x) { x.to_addr.text = "a@b"; },
         {"--subject=", "-t", "a@b", "-i", tmsgPath, "-P", "*6"}},
        {"one-character From and References are left out",
         [](MainModel& x) {
             // The address has three characters and is used; the one-character From and References
             // are treated as if nothing had been typed.
             x.to_addr.text = "a@b";
             x.from_addr.text = "N";
             x.refer = "r";
         },
         {"--subject=", "-t", "a@b", "-i", tmsgPath, "-P", "*6"}},
        {"hop choices",
         [](MainModel& x) {
             x.to_addr.text = "a@b";
             // The count arrives with a leading blank and must still be read as 4. Two of the four
             // hops are named, so "*2" stands for the remaining ones between them:
             // "frell,*2,cassandra".
             x.cbohopselect.text = " 4";
             x.cbofirsthop.text = "frell";
             x.cbolasthop.text = "cassandra";
         },
         {"--subject=", "-t", "a@b", "-i", tmsgPath, "-P", "frell,*2,cassandra"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on a copy, so hops or a From set in one do not reach the next.
        MainModel x = m;
        f.launcher.launches.clear();
        c.set(x);
        sendmsgClick(x, f.services);
        Args want = expectedHead();
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(want, launched());
    }
}

// A ticked reply block takes the place of -t and its address: the To entry is ignored and destaddr
// stays empty. The file name has a blank in it, so the path also has to be quoted to arrive as one
// argument.
TEST_F(Send, ReplyBlockReplacesTheDestination) {
    surb("reply block.srb", "x");
    m.replysurb = "reply block.srb";
    m.chksurb = true;
    m.to_addr.text = "ignored@example.org";
    sendmsgClick(m, f.services);
    Args want = expectedHead();
    for (std::string a : {std::string("--subject="), std::string("-R"),
                          inFolder(prog.file("surbs"), "reply block.srb"), std::string("-i"),
                          mix.file("tmsg.txt"), std::string("-P"), std::string("*6")})
        want.push_back(a);
    EXPECT_EQ(want, launched());
    EXPECT_EQ("", m.destaddr);
}

// A kept reply block choice goes into the send only while SURB Reply is ticked: unticked, the
// message goes where the window shows.
TEST_F(Send, ReplyBlockOnlyWhileTicked) {
    struct Case {
        bool ticked;
        const char* to;
        Args destination;  // empty: refused for want of one
    } cases[] = {
        {true, "", {"-R", prog.file("surbs") + kSep + "r.srb"}},
        {true, "alice@example.org", {"-R", prog.file("surbs") + kSep + "r.srb"}},
        {false, "alice@example.org", {"-t", "alice@example.org"}},
        {false, "", {}},
    };
    surb("r.srb", "BLOCK\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ticked ? "ticked, To " : "unticked, To ") + c.to);
        // New fakes for each row, so the launch count starts at zero and the box queued for the
        // refused row cannot be met by another.
        test::Fakes fx;
        MainModel x = m;
        x.replysurb = "r.srb";
        x.chksurb = c.ticked;
        x.to_addr.text = c.to;
        if (c.destination.empty())
            fx.prompter.expect(msg("You Must have either a 'To', 'Newsgroups' or a SURB selected!",
                                   "Address Error - No Destination!!", Buttons::Ok,
                                   Icon::Critical));
        sendmsgClick(x, fx.services);
        if (c.destination.empty()) {
            EXPECT_TRUE(fx.launcher.launches.empty());
            continue;
        }
        ASSERT_EQ(1u, fx.launcher.launches.size());
        const Args args = splitCommandLine(fx.launcher.launches[0].commandLine);
        ASSERT_GE(args.size(), 7u);
        // Takes the two arguments after the head and --subject: the destination switch and its
        // value.
        EXPECT_EQ(c.destination, Args(args.begin() + 5, args.begin() + 7));
        EXPECT_EQ("r.srb", x.replysurb);  // kept for Inspect SURB
    }
}

// Every stop of stages 1, 2 and 4: the boxes shown and what the window holds afterwards.
TEST_F(Send, Stops) {
    // Spelled out as a Box because it names a default button, which the msg() calls here do not.
    const Box bothQuestion{
        "You have both a 'TO' entry and a 'Newsgroups' entry.\r\nMixminion cannot send to both in "
        "one message.\r\n\r\nClick 'OK' to remove the 'To:' entry.\r\nClick 'No' to remove the "
        "'Newsgroups:' entry",
        "Address Error", Buttons::YesNoCancel, Icon::Information, DefaultButton::Cancel};
    auto both = [&](Answer a) {
        test::Expect e;
        e.box = bothQuestion;
        e.answer = a;
        return e;
    };
    // These four boxes are named once because the table below refers to them; noDest closes three
    // different cases.
    const auto noDest = msg("You Must have either a 'To', 'Newsgroups' or a SURB selected!",
                            "Address Error - No Destination!!", Buttons::Ok, Icon::Critical);
    const auto noGateway = msg("You must select a Mail2news gateway for a newsgroup posting",
                               "Mail2news error", Buttons::Ok, Icon::Critical);
    const auto noSubject = msg("Usenet postings MUST have a subject line", "Mail2news error",
                               Buttons::Ok, Icon::Critical);
    const auto tonga = msg("The Tonga server does not permit setting a custom 'From:' line.",
                           "Capability error", Buttons::Ok, Icon::Critical);

    // One way for a send to stop. set prepares a copy of the form, boxes lists what must appear,
    // in order and with the answer to give, and after checks what is left in the window; nullptr
    // means there is nothing further to check.
    struct Case {
        const char* name;
        std::function<void(MainModel&)> set;
        std::vector<test::Expect> boxes;
        std::function<void(const MainModel&)> after;
    };
    std::vector<Case> cases = {
        {"nothing to send to", [](MainModel&) {}, {noDest}, nullptr},
        {"both destinations, Cancel",
         [](MainModel& x) {
             // Cancel has to leave both entries as typed, so the user can choose again.
             x.to_addr.text = "a@b";
             x.setNewsgroupText("alt.test");
             x.cbom2n.text = gatewayEntry(1);
         },
         {both(Answer::Cancel)},
         [](const MainModel& x) {
             EXPECT_EQ("a@b", x.to_addr.text);
             EXPECT_EQ("alt.test", x.newsgroup.text);
         }},
        {"both destinations, No keeps To, then the gateway check passes",
         [](MainModel& x) {
             // With No the newsgroup goes and the message is mail, which would be launched. The
             // debug preview is switched on so that its Cancel gives this case a stop as well.
             x.to_addr.text = "a@b";
             x.setNewsgroupText("alt.test");
             x.chkdebug = true;
         },
         {both(Answer::No),
          msg("This is the command line being sent to Mixminion.\r\nIf there is an error, you "
              "can abort the message by clicking 'Cancel'\r\n\r\n" +
                  std::string(" send -D no --subject=\"\" -t \"a@b\" -i \"") +
                  inFolder("MIX", "tmsg.txt") + "\" -P \"*6\"",
              "Command line Preview", Buttons::OkCancel, Icon::None, Answer::Cancel)},
         [](const MainModel& x) {
             EXPECT_EQ("", x.newsgroup.text);
             EXPECT_EQ("", x.msg_body);
         }},
        {"six newsgroups",
         [](MainModel& x) {
             // Six groups, one over the limit. The commas have already become "=" when the box
             // appears, and the window keeps them that way.
             x.setNewsgroupText("a.a,b.b,c.c,d.d,e.e,f.f");
             x.cbom2n.text = gatewayEntry(1);
             x.subject = "s";
         },
         {msg("You have more than five newsgroups on one Newsgroups: line,\r\nPlease trim the "
              "newsgroups line to five or less.",
              "Newsgroup Error")},
         [](const MainModel& x) { EXPECT_EQ("a.a=b.b=c.c=d.d=e.e=f.f", x.newsgroup.text); }},
        {"crossposting through gateway 4, No",
         [](MainModel& x) {
             // Two groups are enough to raise the question, as this gateway takes one. Answering
             // No leaves the chosen gateway in place.
             x.setNewsgroupText("alt.test,alt.test2");
             x.cbom2n.text = gatewayEntry(4);
             x.subject = "s";
         },
         {msg("At this time, automatic crossposting does not work with " + gatewayEntry(4) +
                  "\r\n\r\nClick 'Yes' to change your Mail2news gateway\r\nClick 'No' to "
                  "cancel and edit your destination.",
              "Newsgroups Error", Buttons::YesNo, Icon::None, Answer::No)},
         [](const MainModel& x) { EXPECT_EQ(gatewayEntry(4), x.cbom2n.text); }},
        {"news without a gateway",
         [](MainModel& x) {
             // The box is tidied before the gateway is asked for, so the shorter text remains
             // although the send stops.
             x.setNewsgroupText("alt.test ,,");
             x.subject = "s";
         },
         {noGateway},
         [](const MainModel& x) { EXPECT_EQ("alt.test,", x.newsgroup.text); }},
        {"news without a subject",
         [](MainModel& x) {
             // A subject is required for news only; mail with an empty one goes out, as
             // CommandLineShapes shows.
             x.setNewsgroupText("alt.test");
             x.cbom2n.text = gatewayEntry(2);
         },
         {noSubject},
         nullptr},
        {"Tonga with a custom From",
         [](MainModel& x) {
             // The refusal depends on the last hop together with a custom From; the address itself
             // is acceptable here.
             x.to_addr.text = "a@b";
             x.from_addr.text = "Nym";
             x.cbolasthop.text = "Tonga";
         },
         {tonga},
         nullptr},
        {"a two-character To is used, and the client would refuse it",
         [](MainModel& x) { x.to_addr.text = "ab"; },
         {msg("The To address \"ab\" is not in a form the client accepts: user@domain, "
              "smtp:user@domain, mbox:name or mbox:name@server.",
              kProgramTitle, Buttons::Ok, Icon::Critical)},
         [](const MainModel& x) { EXPECT_EQ("ab", x.destaddr); }},
        {"one-character To and no gateway: no address left over from before",
         [](MainModel& x) {
             // A To of one character counts as empty. The two address fields are filled by hand as
             // if left from an earlier post, and the send has to discard them rather than deliver
             // there.
             x.to_addr.text = "a";
             x.m2naddr = "mail2news-20261220-alt.old@gw.invalid";
             x.destaddr = x.m2naddr;
         },
         {noDest},
         nullptr},
        {"newsgroups under an unlisted gateway text",
         [](MainModel& x) {
             // The gateway box holds text, so the question about a missing gateway does not come
             // up, but no address can be built from an entry that is not listed. The stop is
             // therefore the one for a missing destination.
             x.setNewsgroupText("alt.test");
             x.subject = "s";
             x.cbom2n.text = "@typed.invalid";
         },
         {noDest},
         nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainModel x = m;
        c.set(x);
        for (auto& b : c.boxes) {
            std::string& t = b.box.text;
            // Puts the real client folder where the preview text says MIX. The search minds upper
            // and lower case, so "Mixminion" earlier in the same text is not touched. The path
            // occurs once, so one replacement is enough.
            if (auto p = t.find("MIX"); p != std::string::npos) t.replace(p, 3, mix.path());
            f.prompter.expect(b);
        }
        sendmsgClick(x, f.services);
        EXPECT_TRUE(f.prompter.done()) << f.prompter.pending();
        EXPECT_TRUE(f.launcher.launches.empty());
        EXPECT_FALSE(fileExists(mix.file("tmsg.txt")));
        if (c.after) c.after(x);
    }
}

// The third answer to the question put in Stops: Yes empties the To entry and the post goes to the
// gateway, so the send runs to the end instead of stopping.
TEST_F(Send, BothDestinationsYesGoesToTheGateway) {
    m.to_addr.text = "a@b";
    m.setNewsgroupText("alt.test");
    m.cbom2n.text = gatewayEntry(4);
    m.subject = "s";
    test::Expect yes;
    yes.box = {
        "You have both a 'TO' entry and a 'Newsgroups' entry.\r\nMixminion cannot send to "
        "both in one message.\r\n\r\nClick 'OK' to remove the 'To:' entry.\r\nClick 'No' "
        "to remove the 'Newsgroups:' entry",
        "Address Error", Buttons::YesNoCancel, Icon::Information, DefaultButton::Cancel};
    yes.answer = Answer::Yes;
    f.prompter.expect(yes);
    sendmsgClick(m, f.services);
    Args args = launched();
    ASSERT_GE(args.size(), 7u);
    EXPECT_EQ("alt.test" + gatewayEntry(4), args[6]);
    EXPECT_EQ("", m.to_addr.text);
}

TEST_F(Send, DebugShowsTheAddressThenTheCommandLineAndLaunchesShown) {
    m.setNewsgroupText("alt.test");
    m.cbom2n.text = gatewayEntry(1);
    m.subject = "s";
    m.chkdebug = true;
    const std::string address = "mail2news-20261221-alt.test" + gatewayEntry(1);
    // The order matters: the address is shown first and the command line built from it second. OK
    // on the second box lets the launch go ahead, and the client's window is then visible instead
    // of hidden as in an ordinary send.
    f.prompter.expectAll(
        {msg("Mail2news calculated address is:\r\n\r\n" + address, "ZOR M2n Address Preview"),
         msg("This is the command line being sent to Mixminion.\r\nIf there is an error, you can "
             "abort the message by clicking 'Cancel'\r\n\r\n send -D no --subject=\"s\" -t \"" +
                 address + "\" -i \"" + mix.file("tmsg.txt") + "\" -P \"*6\"",
             "Command line Preview", Buttons::OkCancel, Icon::None, Answer::Ok)});
    sendmsgClick(m, f.services);
    ASSERT_EQ(1u, f.launcher.launches.size());
    EXPECT_EQ(WindowStyle::NormalFocus, f.launcher.launches[0].style);
}

// A signature is two line ends, the "-- " separator on its own line, the lines that are not empty,
// and one more line end. With all three lines empty the separator is still written, so a caller
// that wants no signature must not ask for one.
TEST(SendBody, SignatureBlock) {
    EXPECT_EQ("\r\n\r\n-- \r\nonly two\r\n\r\n", signatureBlock("", "only two", ""));
    EXPECT_EQ("\r\n\r\n-- \r\na\r\nb\r\nc\r\n\r\n", signatureBlock("a", "b", "c"));
    EXPECT_EQ("\r\n\r\n-- \r\n\r\n", signatureBlock("", "", ""));
}

// A comma ends a field just as a line end does, so "a,b" becomes two lines. Each field is written
// back with CR LF, including a last one that had no line end, and empty lines are kept.
TEST(SendBody, SurbBlockIsReadFieldByField) {
    EXPECT_EQ("-----BEGIN TYPE III REPLY BLOCK-----\r\nVersion: 0.2\r\n\r\nAAAA\r\n",
              surbBlockText("-----BEGIN TYPE III REPLY BLOCK-----\nVersion: 0.2\n\nAAAA\n"));
    EXPECT_EQ("a\r\nb\r\n", surbBlockText("a,b"));
}

// Pins the order in which the body is put together: the text, the signature, then the block.
TEST_F(Send, BodyWithSignatureAndIncludedSurb) {
    surb("inc.srb",
         "-----BEGIN TYPE III REPLY BLOCK-----\r\nVersion: 0.2\r\n\r\nQUJD\r\n"
         "-----END TYPE III REPLY BLOCK-----\r\n");
    m.to_addr.text = "a@b";
    m.msg_body = "Hi";
    m.Chksig = true;
    m.sigline2 = "sig";
    m.chkincsurb = true;
    m.incsurb = "inc.srb";
    f.prompter.expect(
        msg("Once this message is successfully sent\r\nYou should delete the SURB file: inc.srb"));
    sendmsgClick(m, f.services);
    // "Hi", then the signature ending in two line ends, then three more before the block and one
    // after it. That gives five in a row after "sig" and two after the END line. The file on the
    // disk has one line end more than the window.
    const std::string body =
        "Hi\r\n\r\n-- \r\nsig\r\n\r\n\r\n\r\n\r\n-----BEGIN TYPE III REPLY BLOCK-----\r\n"
        "Version: 0.2\r\n\r\nQUJD\r\n-----END TYPE III REPLY BLOCK-----\r\n\r\n";
    EXPECT_EQ(body, m.msg_body);
    EXPECT_EQ(body + "\r\n", tmsg());
    // Both boxes are unticked after the send, so another click does not add the signature and
    // block again to a body that already holds them.
    EXPECT_FALSE(m.chkincsurb);
    EXPECT_FALSE(m.Chksig);
    EXPECT_EQ("", m.incsurb);
    // Without Autokill the program leaves the file alone and only reminds the user to delete it.
    EXPECT_TRUE(fileExists(inFolder(prog.file("surbs"), "inc.srb")));
}

// The block goes with the message, but its file stays until the client has taken the message:
// this hidden run has not ended yet.
TEST_F(Send, AutokillLeavesTheIncludedSurbUntilTheClientHasTheMessage) {
    surb("inc.srb", "BLOCK\r\n");
    m.to_addr.text = "a@b";
    m.chkincsurb = true;
    m.incsurb = "inc.srb";
    m.mnuakillsent = true;
    // No box is queued, because the reminder to delete the file belongs to sends without Autokill.
    sendmsgClick(m, f.services);
    EXPECT_TRUE(fileExists(inFolder(prog.file("surbs"), "inc.srb")));
    EXPECT_EQ(std::vector<std::string>{"inc.srb"}, m.includefile.names);
    EXPECT_FALSE(m.chkincsurb);
    EXPECT_EQ("", m.incsurb);
    EXPECT_EQ(0, m.autokill);
    // An empty body leaves three line ends, the block with its own, one after it and one for the
    // file: "BLOCK" is followed by three.
    EXPECT_EQ("\r\n\r\n\r\nBLOCK\r\n\r\n\r\n", tmsg());
}

TEST_F(Send, IncludeStopsKeepTheSignature) {
    surb("same.srb", "x");
    // Two reasons to refuse an included block. Both come up before tmsg.txt is written, and
    // Autokill is on to show that a refused send does not cost the user the file.
    struct Case {
        const char* name;
        std::string incsurb;
        bool chksurb;
        std::string box;
    } cases[] = {
        {"no block chosen", "", true, "No SURB file selected"},
        {"the same block twice", "same.srb", true,
         "The SURB used to Reply Cannot be the same\r\nSURB that is included in the message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainModel x = m;
        x.to_addr.text = "a@b";
        x.msg_body = "Hi";
        x.Chksig = true;
        x.sigline1 = "s";
        x.chkincsurb = true;
        x.incsurb = c.incsurb;
        // The reply choice and the included block are the same only in the second row. SURB Reply
        // is ticked in both, since an unticked choice would not clash.
        x.replysurb = "same.srb";
        x.chksurb = c.chksurb;
        x.mnuakillsent = true;
        f.prompter.expect(msg(c.box));
        sendmsgClick(x, f.services);
        EXPECT_EQ("Hi\r\n\r\n-- \r\ns\r\n\r\n\r\n", x.msg_body);
        EXPECT_TRUE(x.Chksig);
        EXPECT_TRUE(f.launcher.launches.empty());
        EXPECT_TRUE(fileExists(inFolder(prog.file("surbs"), "same.srb")));
        EXPECT_FALSE(entryExists(mix.file("tmsg.txt")));
    }
}

// With SURB Reply unticked its kept choice sends nothing through it, so the same block may go
// into the body.
TEST_F(Send, TheKeptReplyChoiceMayBeIncludedWhileUnticked) {
    surb("same.srb", "BLOCK\r\n");
    m.to_addr.text = "a@b";
    m.replysurb = "same.srb";
    m.chkincsurb = true;
    m.incsurb = "same.srb";
    f.prompter.expect(
        msg("Once this message is successfully sent\r\nYou should delete the SURB "
            "file: same.srb"));
    sendmsgClick(m, f.services);
    Args args = launched();
    ASSERT_GE(args.size(), 7u);
    // The message goes to the typed address, and the block turns up in the body instead of behind
    // -R.
    EXPECT_EQ("-t", args[5]);
    EXPECT_NE(std::string::npos, tmsg().find("BLOCK"));
}

// Wherever Velk empties a SURB choice the list's highlight goes with it: a highlighted name
// is always the one a send or Delete SURBFILE would use.
TEST_F(Send, AnEmptiedSurbChoiceLeavesNoHighlight) {
    // The boxes are named here because the order differs by action: deleting asks for confirmation
    // first and reports the cancel afterwards.
    const auto reminder =
        msg("Once this message is successfully sent\r\nYou should delete the SURB file: surb1.srb");
    const auto noValid = msg("No Valid SURB selected to delete");
    const auto canceled = msg("SURBfile Delete Canceled");
    const auto confirm =
        msg("This will Delete the selected SURB file.  Are you Certain you want to delete it and "
            "that you have the right one?  This command CANNOT be reversed.",
            "Confirm SURBfile Delete", Buttons::YesNo, Icon::Information, Answer::No);
    struct Case {
        const char* name;
        std::function<void(MainModel&)> set;
        // A send and Delete SURBFILE have the same signature, so one table can drive both
        // handlers.
        std::function<void(MainModel&, Services&)> act;
        std::vector<test::Expect> boxes;
    } cases[] = {
        {"a send through surb2.srb, the form cleared",
         [](MainModel& x) {
             x.chksurb = true;
             // The index counts from 0 in the list, so 1 is surb2.srb. Highlight and replysurb are
             // set together, as a click in the window would leave them.
             x.surbfile.selected = 1;
             x.replysurb = "surb2.srb";
             x.chkclearonsend = true;
         },
         sendmsgClick,
         {}},
        {"Delete SURBFILE answered No",
         [](MainModel& x) {
             x.chksurb = true;
             x.surbfile.selected = 1;
             x.replysurb = "surb2.srb";
         },
         cmddelsurbfileClick,
         {confirm, canceled}},
        {"Delete SURBFILE over a name clicked while unticked",
         [](MainModel& x) { x.surbfile.selected = 1; },
         cmddelsurbfileClick,
         {noValid}},
        {"an included block sent",
         [](MainModel& x) {
             // Here it is the include list that has to lose its highlight, once the block has gone
             // into the body.
             x.chkincsurb = true;
             x.includefile.selected = 0;
             x.incsurb = "surb1.srb";
         },
         sendmsgClick,
         {reminder}},
    };
    // Written before the loop copies the model, so each copy starts with both names in its lists.
    surb("surb1.srb", "BLOCK\r\n");
    surb("surb2.srb", "BLOCK\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Fakes fx;
        fx.prompter.expectAll(c.boxes);
        MainModel x = m;
        x.to_addr.text = "a@b";
        c.set(x);
        c.act(x, fx.services);
        // Compares the two instead of asking for an empty choice, so the check holds whether the
        // action kept the choice or dropped it. With nothing highlighted selectedName() has to
        // equal the empty choice.
        EXPECT_EQ(x.replysurb, x.surbfile.selectedName());
        EXPECT_EQ(x.incsurb, x.includefile.selectedName());
    }
}

// Clearing empties the To entry and the subject but keeps the From name. An empty body is still
// written to the file, as a single line end.
TEST_F(Send, EmptyBodyAndClearFormWhenSending) {
    m.to_addr.text = "a@b";
    m.subject = "s";
    m.chkclearonsend = true;
    m.replysurb = "";
    m.from_addr.text = "Nym";
    sendmsgClick(m, f.services);
    EXPECT_EQ("\r\n", tmsg());
    EXPECT_EQ("", m.to_addr.text);
    EXPECT_EQ("", m.subject);
    EXPECT_EQ("Nym", m.from_addr.text);
}

// Answers OK to everything and keeps what it was shown, for boxes whose wording belongs to
// another part of the program.
struct AnyPrompter : Prompter {
    std::vector<Box> boxes;
    // Takes any box without a queued expectation and records it, so a test can look for part of
    // the wording afterwards.
    Answer message(const Box& b) override {
        boxes.push_back(b);
        return Answer::Ok;
    }
    std::string input(const std::string&, const std::string&, const std::string&) override {
        return "";
    }
};

// Nothing was sent, so nothing of the send stays: a second try adds the signature once, the
// body on the disk goes, and the block is included again (Autokill wipes it only once the client
// has the message).
TEST_F(Send, AFailedWriteOrLaunchLeavesTheFormAsItWasBeforeTheSend) {
    AnyPrompter any;
    // Only the prompter is swapped; the launcher is still the fixture's, so results can be set and
    // launches counted through f.
    Services s{any, f.launcher, f.clipboard, f.clock};
    // The body after one signature. The underscore is needed because signed is a keyword.
    const std::string signed_ = "keep me\r\n\r\n-- \r\nsig\r\n\r\n";
    const struct {
        const char* what;
        bool writeFails, autokill;
        std::string reason;
    } cases[] = {
        {"the client cannot be started", false, false, "No such file or directory"},
        {"the body cannot be written", true, false, "The message could not be written to "},
        {"an included block that Autokill would wipe stays", false, true,
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        surb("inc.srb", "BLOCK\r\n");
        // A folder under the name of the body file makes the write fail without relying on
        // permissions, which an administrator account would bypass.
        if (c.writeFails) std::filesystem::create_directory(mix.file("tmsg.txt"));
        MainModel x = m;
        x.to_addr.text = "a@b";
        x.msg_body = "keep me";
        x.chkclearonsend = true;
        x.Chksig = true;
        x.sigline1 = "sig";
        x.chkincsurb = true;
        x.includefile.selected = 0;
        x.incsurb = "inc.srb";
        x.mnuakillsent = c.autokill;
        // Taken after the form is complete and before the click, to compare the highlight in the
        // include list afterwards.
        const MainModel before = x;
        f.launcher.launches.clear();
        // The first member says whether the launch worked. In the rows where the write succeeds it
        // is false, so the launch fails with the reason given; where the write fails the launcher
        // is not reached.
        f.launcher.result = {c.writeFails, "No such file or directory"};
        any.boxes.clear();

        sendmsgClick(x, s);

        ASSERT_FALSE(any.boxes.empty());
        EXPECT_NE(std::string::npos, any.boxes.back().text.find(c.reason));
        EXPECT_EQ("keep me", x.msg_body);
        EXPECT_TRUE(x.Chksig);
        EXPECT_EQ("a@b", x.to_addr.text);  // no clearform
        EXPECT_TRUE(x.chkincsurb);
        EXPECT_EQ("inc.srb", x.incsurb);
        EXPECT_EQ(before.includefile.selected, x.includefile.selected);
        EXPECT_TRUE(fileExists(inFolder(prog.file("surbs"), "inc.srb")));
        // An attempt that fails is recorded as well, so one launch is counted there and none when
        // the body could not be written.
        EXPECT_EQ(c.writeFails ? 0u : 1u, f.launcher.launches.size());
        if (c.writeFails) {
            // The folder has to go so that the second try can write its file under that name.
            std::filesystem::remove(mix.file("tmsg.txt"));
        } else {
            // The body was written before the failed start, so the send has to take it off the
            // disk again.
            EXPECT_FALSE(entryExists(mix.file("tmsg.txt")));
        }

        // The second try, once the client can start.
        f.launcher.result = {};
        // Autokill and clearing are switched off for the second try, so that the finished body
        // stays in the window to be compared.
        x.mnuakillsent = false;
        x.chkclearonsend = false;
        any.boxes.clear();
        sendmsgClick(x, s);
        const std::string block = "\r\n\r\n\r\nBLOCK\r\n\r\n";
        // The signature must occur once. Had the first try left its text in the form, it would be
        // here twice.
        EXPECT_EQ(signed_ + block, x.msg_body);
        EXPECT_EQ(signed_ + block + "\r\n", tmsg());
        // Makes room for the next row, which may need to create a folder under this name.
        std::filesystem::remove(mix.file("tmsg.txt"));
    }
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// With the listing of an Update Servers: a destination no exit can deliver to stops before
// anything is written or started; without one, the send goes on as ever.
TEST_F(Send, AnExitThatCannotDeliverStopsTheSendBeforeAnythingIsWritten) {
    // An mbox address needs an exit server that offers mbox delivery, which makes the last hop
    // matter for this message.
    m.to_addr.text = "mbox:alice";
    // The combo box is given its entries and its text together, with a named server as the last
    // hop instead of Auto.
    m.cbolasthop = {{"Auto", "cassandra"}, "cassandra"};
    m.msg_body = "Body";
    // One server to a line, its name before the colon and what it offers after it. cassandra
    // offers only relay, so it cannot deliver to mbox, and frell is the one the box can suggest.
    m.serverlisting = "cassandra:relay\r\nfrell:mbox smtp relay frag\r\n";
    f.prompter.expect(msg("The message is to be delivered by mbox, which the exit server cassandra "
                          "does not offer (it offers relay).\r\n\r\nServers of the last server "
                          "list that do: frell.\r\n\r\nNothing was sent.",
                          kProgramTitle, Buttons::Ok, Icon::Critical));
    sendmsgClick(m, f.services);
    EXPECT_TRUE(f.launcher.launches.empty());
    EXPECT_FALSE(entryExists(mix.file("tmsg.txt")));
    EXPECT_EQ("mbox:alice", m.to_addr.text);
    EXPECT_EQ("Body", m.msg_body);

    // Address and exit are unchanged; without a listing there is no box and the same message is
    // launched.
    m.serverlisting.reset();  // no Update Servers yet: nothing to judge by
    sendmsgClick(m, f.services);
    EXPECT_EQ(1u, f.launcher.launches.size());
}

// The kept SURB Reply choice counts only while the box is ticked: unticked, the message goes to
// the address, and the exit is judged for it as for any other.
TEST_F(Send, AKeptReplyChoiceUntickedLeavesTheExitJudgedForTheAddress) {
    // The block is a real file in the list, so the choice is a usable one and only the unticked
    // box keeps it out of the send.
    surb("kept.srb", "-----BEGIN TYPE III REPLY BLOCK-----\r\n");
    m.replysurb = "kept.srb";
    m.chksurb = false;
    m.to_addr.text = "mbox:alice";
    m.cbolasthop = {{"Auto", "cassandra"}, "cassandra"};
    m.msg_body = "Body";
    m.serverlisting = "cassandra:relay\r\nfrell:mbox smtp relay frag\r\n";
    // The same box as in the test before, although a reply block is chosen: delivery is still
    // judged by the mbox address.
    f.prompter.expect(
        msg("The message is to be delivered by mbox, which the exit server cassandra "
            "does not offer (it offers relay).\r\n\r\nServers of the last server "
            "list that do: frell.\r\n\r\nNothing was sent.",
            kProgramTitle, Buttons::Ok, Icon::Critical));
    sendmsgClick(m, f.services);
    EXPECT_TRUE(f.launcher.launches.empty());
    EXPECT_FALSE(entryExists(mix.file("tmsg.txt")));
}

}  // namespace
}  // namespace velk
