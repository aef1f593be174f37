// The gateway domains the user sets: the dialog's check and gateways.ini, start-up putting
// them in force, and a post through each entry with them.
#include "session/usergateways.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/commandline.h"
#include "core/codepage.h"
#include "core/files.h"
#include "core/gateways.h"
#include "core/platform.h"
#include "send/sendmsg.h"
#include "session/config.h"
#include "session/startup.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/gateways.h"

namespace velk {
namespace {

using test::msg;

// The closing text shared by the refusals of the dialog's Ok. The prompter compares a box's whole
// text, so this must match the program's wording to the letter; the reports made at start-up end
// differently and do not use it.
const std::string kHint =
    "\r\n\r\nType what follows the \"@\" of the gateway's address, such as "
    "mail2news.example.org, or leave the box empty for the built-in gateway.";

class UserGateways : public ::testing::Test {
  protected:
    void SetUp() override {
        // Ends in a separator because the expected boxes append "gateways.ini" straight to it;
        // start-up is given the plain folder instead.
        progdir = prog.path() + kSep;
        test::installFakeClient(mix.path());
    }
    std::string gatewayFile() {
        std::string text, error;
        readFile(prog.file(kGatewayFile), text, error);
        return text;
    }
    // Binary mode keeps the "\r\n" of the text as given; text mode on Windows would write
    // "\r\r\n". The stream is a temporary, so the file is closed before the next statement reads
    // it.
    void writeGatewayFile(const std::string& text) {
        std::ofstream(prog.file(kGatewayFile), std::ios::binary) << text;
    }
    void writeIni() {
        SettingsRecord r;
        r.mmdir = mix.path();
        r.hopselect = "6";
        r.lasthop = r.firsthop = "Auto";
        std::ofstream(prog.file("velk.ini"), std::ios::binary) << settingsText(r);
    }
    // Whatever a test's start-up puts in force is undone after it.
    test::GatewayDomains restore{builtInGatewayDomains()};
    test::TempDir prog;
    test::TempDir mix;
    std::string progdir;
    // Its prompter fails the test when destroyed if a box still in the script never came, so an
    // expected report that is missing cannot pass unnoticed.
    test::Fakes f;
    MainModel main;
};

TEST_F(UserGateways, OkRefusesADomainTheClientWouldNotTakeNamingItsEntry) {
    struct Case {
        std::size_t entry;
        std::string domain;
        std::string fault;
    };
    // Entries count from 0 here and from 1 in the box: the case with entry 3 expects "gateway
    // entry 4".
    const Case cases[] = {
        {0, "mail2news example.org", "holds a blank."},
        {1, "gw@example.org", "holds \"@\": type only what follows the \"@\"."},
        {2, "localhost", "has no dot."},
        {3, "gw\xc3\xa4.example.org", "holds a character outside printable ASCII."},
        {3, "example..org", "has a dot at its start or end, or two dots together."},
        {1, "10.0.0.1", "is an IP address, which the client refuses."},
        {0, "gw<1>.example.org", "holds \"<\", which no address may hold."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.domain);
        // Loaded afresh for each case, so the bad domain of the case before is not still in
        // another box.
        ConfigModel config = configLoad(progdir, "/", f.services);
        config.gateways[c.entry] = c.domain;
        f.prompter.expect(msg(
            "The domain for gateway entry " + std::to_string(c.entry + 1) + " " + c.fault + kHint,
            "Configuration Alert", Buttons::Ok, Icon::Critical));
        EXPECT_FALSE(configOkClick(config, main, f.services)) << "the dialog stays open";
        EXPECT_TRUE(f.prompter.done());
        // No settings were written beforehand, so finding neither file shows that the refusal came
        // before anything was saved.
        EXPECT_FALSE(entryExists(prog.file("velk.ini")));
        EXPECT_FALSE(entryExists(prog.file(kGatewayFile)));
    }
}

TEST_F(UserGateways, OkWritesTheFourBoxesAndTheSavedChoiceFollowsItsEntry) {
    writeIni();
    ConfigModel config = configLoad(progdir, "/", f.services);
    config.record.gateway = gatewayEntry(2);
    // The blanks around the first domain are to be trimmed, not refused like the blank inside one.
    config.gateways = {" gw1.example.org ", "", "gw3.example.org", ""};
    f.prompter.expect(msg(kUpdateText, kUpdateTitle));
    ASSERT_TRUE(configOkClick(config, main, f.services));
    // An empty box still takes a line, since a domain belongs to an entry by its line number:
    // without the blank second line, gw3.example.org would become entry 2.
    EXPECT_EQ(gatewayFile(), "gw1.example.org\r\n\r\ngw3.example.org\r\n\r\n");

    // Gateway 2 keeps its built-in domain; a choice of entry 3 moves with its domain.
    MainModel started;
    ASSERT_TRUE(startup(started, f.services, prog.path()));
    EXPECT_EQ(started.cbom2n.text, "@" + builtInGatewayDomains()[1]);
    ConfigModel reopened = configLoad(progdir, "/", f.services);
    EXPECT_EQ(reopened.gateways, (GatewayLines{"gw1.example.org", "", "gw3.example.org", ""}));
    reopened.record.gateway = gatewayEntry(3);
    reopened.gateways[2] = "news.example.net";
    f.prompter.expect(msg(kUpdateText, kUpdateTitle));
    ASSERT_TRUE(configOkClick(reopened, main, f.services));
    MainModel again;
    ASSERT_TRUE(startup(again, f.services, prog.path()));
    EXPECT_EQ(again.cbom2n.text, "@news.example.net");
}

TEST_F(UserGateways, StartUpPutsTheFileInForceAndReportsALineThatIsNoDomain) {
    writeIni();
    writeGatewayFile("gw1.example.org\r\n\r\ntwo words.org\r\n");
    const auto builtIn = builtInGatewayDomains();
    f.prompter.expect(msg("The domain for gateway entry 3 holds a blank.\r\n\r\n" + progdir +
                              "gateways.ini line 3 holds \"two words.org\"; entry 3 uses @" +
                              builtIn[2] + " until it is set in Help | Config.",
                          "Configuration Alert", Buttons::Ok, Icon::Critical));
    ASSERT_TRUE(startup(main, f.services, prog.path()));
    // "None" is at index 0, so entry n stands at index n. Entry 2 has an empty line, entry 3 a
    // refused one and entry 4 no line at all; each falls back to its built-in domain, and start-up
    // still succeeds.
    EXPECT_EQ(main.cbom2n.entries,
              (std::vector<std::string>{"None", "@gw1.example.org", "@" + builtIn[1],
                                        "@" + builtIn[2], "@" + builtIn[3]}));
    EXPECT_FALSE(placeholderGateway(1));
}

// A box quotes no more of a line than fits it: a megabyte line made one taller than the screen.
TEST_F(UserGateways, TheBoxQuotesAtMostEightyCharactersOfALine) {
    writeIni();
    // 10 + 66 + 4 characters make exactly 80, the longest line quoted whole, without the dots.
    const std::string eighty = "two words." + std::string(66, 'a') + ".org";
    const std::string megabyte = "two words." + std::string(1 << 20, 'a') + ".org";
    std::string accents;
    // Each accented letter is two bytes in UTF-8, so 90 of them are 180 bytes. The quote keeps 160
    // bytes, which is 80 letters: the limit counts characters and must not cut one in half.
    for (int i = 0; i < 90; ++i) accents += "\xC3\xA9";
    const struct {
        std::string line, fault, quoted;
    } cases[] = {
        {eighty, "holds a blank.", eighty},
        {megabyte, "holds a blank.", megabyte.substr(0, 80) + "..."},
        {accents, "holds a character outside printable ASCII.", accents.substr(0, 160) + "..."},
    };
    for (const auto& c : cases) {
        // Traces the size because the line itself may be a megabyte long.
        SCOPED_TRACE(c.line.size());
        // The file holds the line as an editor of this system writes it: in its code page.
        std::string bytes, error;
        ASSERT_TRUE(toCodePage(c.line, CodePage::Ansi, bytes, error)) << error;
        writeGatewayFile(bytes + "\r\n");
        f.prompter.expect(msg("The domain for gateway entry 1 " + c.fault + "\r\n\r\n" + progdir +
                                  "gateways.ini line 1 holds \"" + c.quoted + "\"; entry 1 uses @" +
                                  builtInGatewayDomains()[0] + " until it is set in Help | Config.",
                              "Configuration Alert", Buttons::Ok, Icon::Critical));
        MainModel started;
        ASSERT_TRUE(startup(started, f.services, prog.path()));
    }
}

TEST_F(UserGateways, AnUnreadableFileIsReportedAndTheBuiltInGatewaysServe) {
    writeIni();
    // A folder under the file's name makes the read fail even for root, whom permission bits would
    // not stop.
    std::filesystem::create_directory(prog.file(kGatewayFile));
    std::string bytes, reason;
    // The same read made here supplies the system's own wording of the reason, which the box must
    // repeat.
    ASSERT_FALSE(readFile(prog.file(kGatewayFile), bytes, reason));
    f.prompter.expect(msg(progdir + "gateways.ini could not be read.\r\n\r\n" + reason +
                              "\r\n\r\nThe built-in gateways are used.",
                          "Configuration Alert", Buttons::Ok, Icon::Critical));
    ASSERT_TRUE(startup(main, f.services, prog.path()));
    EXPECT_EQ(gatewayDomains(), builtInGatewayDomains());
}

TEST_F(UserGateways, APostThroughEachEntryGoesToTheUsersDomain) {
    writeIni();
    writeGatewayFile(
        "gw1.example.org\r\ngw2.example.org\r\ngw3.example.org\r\ngw4.example.org\r\n");
    ASSERT_TRUE(startup(main, f.services, prog.path()));
    // The date comes from the fixed clock, 21 December 2026. Entry 1 joins the groups with "=",
    // entry 2 with "+", entry 3 drops the "mail2news-" prefix, and entry 4 has the bare group.
    const std::string expected[] = {
        "mail2news-20261221-alt.test=alt.anonymous@gw1.example.org",
        "mail2news-20261221-alt.test+alt.anonymous@gw2.example.org",
        "20261221-alt.test=alt.anonymous@gw3.example.org",
        "alt.test@gw4.example.org",
    };
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Launches pile up in the recorder; clearing them makes the one found below this entry's
        // own.
        f.launcher.launches.clear();
        // Entry 4 is tried with a single group, as its address form here has neither date nor
        // separator.
        main.setNewsgroupText(n == 4 ? "alt.test" : "alt.test, alt.anonymous");
        main.cbom2n.text = main.cbom2n.entries[n];
        main.subject = "post";
        main.msg_body = "body";
        sendmsgClick(main, f.services);
        ASSERT_EQ(f.launcher.launches.size(), 1u);
        const auto args = splitCommandLine(f.launcher.launches[0].commandLine);
        // The recipient's address is the argument that follows "-t".
        const auto t = std::find(args.begin(), args.end(), "-t");
        ASSERT_NE(t, args.end());
        EXPECT_EQ(*(t + 1), expected[n - 1]);
    }
}

}  // namespace
}  // namespace velk
