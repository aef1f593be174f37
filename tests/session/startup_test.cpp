/*
 * Runs startup() against temporary program and Mixminion folders and checks the model, the files
 * and the boxes that result. A test writes velk.ini or leaves it out, queues the boxes and replies
 * it expects, then starts; startup returns false when the user gives up on naming a folder that
 * holds the client. Some tests go on to writeini or exitProgram, because what startup found wrong
 * with the file decides whether the next save keeps a backup. The last ones use a real launcher or
 * other user accounts for what the fakes cannot show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#ifndef _WIN32
#include "support/anotheruser_posix.h"
#endif

#include "client/launcher.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/gatewayfile.h"
#include "core/gateways.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/systemtexts.h"
#include "core/wipe.h"
#include "session/config.h"
#include "session/scratch.h"
#include "session/startup.h"
#include "support/environment.h"
#include "support/fakes.h"
#include "support/gateways.h"
#include "support/patientprompter.h"

namespace velk {
namespace {

using test::inputBox;
using test::msg;

// Start-up goes on after this box: the tests that queue it still expect startup to return true,
// with start values in the model.
const test::Expect kNoIni =
    msg("velk.ini not found\r\n\r\nYou will need to set program options in Help | Config before "
        "you can use Velk.",
        "Configuration Alert", Buttons::Ok, Icon::Information);
// The refusal, with Velk's line of what it found.
test::Expect noClient(const std::string& found) {
    return msg(kNoClientPathTexts.here() + ("\r\n" + found), "Configuration Alert", Buttons::Ok,
               Icon::Critical);
}
// An empty folder gets this refusal, whether velk.ini holds an empty line or the file itself was
// not taken.
const test::Expect kNoClient = noClient("No folder was given.");
test::Expect locate(const std::string& reply) {
    return inputBox(kLocateClientPrompts.here(), kLocateClientTitles.here(), reply);
}

class Startup : public ::testing::Test {
  protected:
    test::TempDir prog;
    test::TempDir mix;
    test::Fakes f;
    MainModel model;

    // A plain text file under the client's name is enough to pass the folder check.
    void SetUp() override { std::ofstream(mix.file(kClientExe)) << "client"; }
    // The values differ from the start values, so a test can tell what came from the file: " 4"
    // hops against "6", an interval of 45 against 0, the timer off and not on. Binary mode keeps
    // the \r\n line ends as they are on Windows.
    void writeIni(const std::string& folder) {
        SettingsRecord r;
        r.mmdir = folder;
        r.to = {"to@example.org"};
        r.gateway = "@saved.invalid";
        r.hopselect = " 4";
        r.lasthops = {"Auto", "frell"};
        r.lasthop = "frell";
        r.updinterval = 45;
        r.timerEnabled = false;
        std::ofstream(prog.file("velk.ini"), std::ios::binary) << settingsText(r);
    }
    bool run() { return startup(model, f.services, prog.path() + kSep); }
};

TEST_F(Startup, WithoutSettingsFileUsesStartValues) {
    f.prompter.expect(kNoIni);
    ASSERT_TRUE(run());
    EXPECT_EQ(prog.path() + kSep, model.progdir);
    EXPECT_EQ("None", model.cbom2n.text);
    // "None" and one entry for each of the four gateway domains: 1 + 4 = 5.
    ASSERT_EQ(5u, model.cbom2n.entries.size());
    EXPECT_EQ("None", model.cbom2n.entries[0]);
    EXPECT_EQ('@', model.cbom2n.entries[1][0]);
    EXPECT_EQ("6", model.cbohopselect.text);
    EXPECT_EQ(" 2", model.cbohopselect.entries.front());
    EXPECT_EQ(" 20", model.cbohopselect.entries.back());
    // The entries run from 2 to 20, and 20 - 2 + 1 = 19. The first and last carry a leading blank,
    // which the start value "6" does not.
    EXPECT_EQ(19u, model.cbohopselect.entries.size());
    EXPECT_TRUE(model.cbofirsthop.entries.empty());
    EXPECT_TRUE(model.cbolasthop.entries.empty());
    EXPECT_TRUE(model.timerupdateserver);
    EXPECT_FALSE(model.mnuautoupdateservers);
    EXPECT_EQ(0, model.updinterval);
    EXPECT_EQ(9, model.bodyFontSize);
    EXPECT_EQ("", model.mmdir);
    EXPECT_EQ("", model.curdir);  // the current folder is left as it was

    std::string text, error;
    ASSERT_TRUE(readFile(prog.file("surbs/placeholder"), text, error));
    EXPECT_EQ(kPlaceholderText, text);
    EXPECT_FALSE(fileExists(prog.file("velk.ini")));  // nothing is written at start-up
    if (kOwnerOnlyFiles) {
        EXPECT_EQ(std::filesystem::perms::owner_all,
                  std::filesystem::status(prog.file("surbs")).permissions());
    }
}

TEST_F(Startup, ReadsTheSettingsAndMakesTheFolderCurrent) {
    writeIni(mix.path());
    ASSERT_TRUE(run());
    EXPECT_EQ(mix.path(), model.mmdir);
    EXPECT_EQ(mix.path(), model.curdir);
    EXPECT_EQ(std::vector<std::string>{"to@example.org"}, model.to_addr.entries);
    // The saved addresses fill the list while the field's own text stays empty, unlike the gateway
    // and hop fields, which show their saved choice.
    EXPECT_EQ("", model.to_addr.text);
    EXPECT_EQ("@saved.invalid", model.cbom2n.text);  // kept though it is no list entry
    EXPECT_EQ(" 4", model.cbohopselect.text);
    EXPECT_EQ("frell", model.cbolasthop.text);
    EXPECT_EQ(45, model.updinterval);
    EXPECT_FALSE(model.timerupdateserver);
}

TEST_F(Startup, AsksForTheFolderUntilItHoldsTheClient) {
    writeIni("/no/such/folder");
    test::TempDir empty;
    // A reply is checked just as the saved folder was: the first names a real folder without the
    // client and brings a second refusal, the next one passes and ends the loop.
    f.prompter.expectAll({noClient("/no/such/folder: no such folder"), locate(empty.path()),
                          noClient(empty.path() + ": no program " + kClientExe + " in it"),
                          locate(mix.path())});
    ASSERT_TRUE(run());
    EXPECT_EQ(mix.path(), model.mmdir);
    EXPECT_EQ("frell", model.cbolasthop.text);  // the lines after line 1 are still read
    std::string text, error;
    ASSERT_TRUE(readFile(prog.file("velk.ini"), text, error));
    EXPECT_EQ("/no/such/folder", settingsFolderLine(text));  // only the next write saves it
}

// velk.ini as damaged files come: every entry that still stands in the file is kept, each
// section is read where its marker stands, and the original is kept as velk.ini.bak at the
// first write after one box naming the first damaged line. A file without damage reads and
// writes back as it was, and makes neither box nor backup.
TEST(StartupDamagedSettings, KeepsWhatCanBeReadAndTheOriginalBeside) {
    test::TempDir mix;
    std::ofstream(mix.file(kClientExe)) << "client";
    SettingsRecord base;
    base.mmdir = mix.path();
    base.to = {"alice@example.org", "bob@example.org"};
    base.from = {"Anon User"};
    base.newsgroups = {"alt.test", "alt.privacy"};
    base.sigline1 = "first";
    base.sigline3 = "third";
    base.lasthops = {"Auto", "frell"};
    base.lasthop = "frell";
    base.hopselect = "6";
    base.gateway = "None";
    base.fromChoice = "Anon User";
    base.newsgroupChoice = "alt.test";
    base.firsthop = "Auto";
    base.autokillSent = true;
    base.timerEnabled = true;
    base.autoUpdateServers = true;
    base.updinterval = 60;
    base.firsthops = {"Auto", "cassandra"};
    const std::string valid = settingsText(base);
    // Replaces one match in the valid text, counting from 0: " 2 " is the count line of :to at nth
    // 0, of the newsgroups at 1, of the last hops at 2 and of the first hops at 3. With nth 0, a
    // pattern that is not in the text makes replace throw, so such a case cannot pass on an
    // undamaged file.
    auto replaced = [&](const std::string& from, const std::string& to, std::size_t nth = 0) {
        std::string text = valid;
        std::size_t at = text.find(from);
        while (nth-- > 0) at = text.find(from, at + 1);
        return text.replace(at, from.size(), to);
    };
    auto everyLineEnd = [&](const std::string& with) {
        std::string text;
        for (char c : valid) text += c == '\r' ? with + "\r" : std::string(1, c);
        return text;
    };
    const std::string toBlock = ":to\r\n 2 \r\nalice@example.org\r\nbob@example.org\r\n\r\n";
    const std::string fromBlock = ":from\r\n 1 \r\nAnon User\r\n\r\n";
    // The From entry now stands under a second newsgroups marker, so it is kept as a newsgroup,
    // ahead of the other two because it comes first in the file.
    SettingsRecord fromAsNews = base;
    fromAsNews.from.clear();
    fromAsNews.newsgroups = {"Anon User", "alt.test", "alt.privacy"};
    // The stray \r is read as a blank and does not split the line, so the address stays one entry.
    SettingsRecord loneCr = base;
    loneCr.to.front() = "alice@exa mple.org";
    SettingsRecord hugeFont = base;
    hugeFont.fontSize = 1e300;

    const struct {
        const char* what;
        std::string text;
        SettingsRecord kept;
        int damagedLine;  // 0: no box, no backup
        std::string quoted;
    } cases[] = {
        {"a valid file", valid, base, 0, ""},
        {"a negative To count", replaced(" 2 ", "-5 "), base, 3, "-5 "},
        {"a To count that is no number", replaced(" 2 ", " abc "), base, 3, " abc "},
        {"a To count over two entries", replaced(" 2 ", " 5 "), base, 3, " 5 "},
        {"a huge To count", replaced(" 2 ", " 99999999 "), base, 3, " 99999999 "},
        {"a To count past any number", replaced(" 2 ", " 1e300 "), base, 3, " 1e300 "},
        {"four over two newsgroups", replaced(" 2 ", " 4 ", 1), base, 12, " 4 "},
        {"a last-hop count over its list", replaced(" 2 ", " 7 ", 2), base, 22, " 7 "},
        {"a first-hop count under its list", replaced(" 2 ", " 1 ", 3), base, 42, " 1 "},
        {"a duplicated :to block", replaced(toBlock, toBlock + toBlock), base, 7, ":to"},
        {"a duplicated :from block", replaced(fromBlock, fromBlock + fromBlock), base, 11, ":from"},
        {":newsgroups where :from belongs", replaced(":from", ":newsgroups"), fromAsNews, 7,
         ":newsgroups"},
        {"a lone CR inside an entry", replaced("alice@example.org", "alice@exa\rmple.org"), loneCr,
         4, "alice@exa mple.org"},
        {"a NUL before each line end", everyLineEnd(std::string(1, '\0')), base, 1, mix.path()},
        {"a byte order mark", "\xEF\xBB\xBF" + valid, base, 0, ""},
        {"a font size past any font", replaced(" 9 ", " 1e300 "), hugeFont, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own program folder, since a velk.ini.bak from an earlier case would
        // pass for one made here.
        test::TempDir prog;
        std::ofstream(prog.file("velk.ini"), std::ios::binary) << c.text;
        test::Fakes f;
        if (c.damagedLine)
            f.prompter.expect(msg("velk.ini is damaged at line " + std::to_string(c.damagedLine) +
                                      ", \"" + c.quoted +
                                      "\".\r\n\r\nEverything Velk could read from it is "
                                      "used.\r\n\r\nIt will be kept as velk.ini.bak when the "
                                      "settings are next saved.",
                                  kProgramTitle, Buttons::Ok, Icon::Critical));
        MainModel model;
        ASSERT_TRUE(startup(model, f.services, prog.path() + kSep));
        EXPECT_EQ(mix.path(), model.mmdir);
        const SettingsRecord read = recordFromModel(model);
        EXPECT_EQ(settingsText(c.kept), settingsText(read));
        EXPECT_EQ(c.kept.fontSize, read.fontSize);

        writeini(model, f.services);
        std::string now, kept, error;
        ASSERT_TRUE(readFile(prog.file("velk.ini"), now, error)) << error;
        // The save writes the regular form, with counts that match their lists, one block per
        // section and no byte order mark.
        EXPECT_EQ(settingsText(c.kept), now);
        // readFile fails when there is no such file, so its result tells whether a backup was
        // made.
        EXPECT_EQ(c.damagedLine != 0, readFile(prog.file("velk.ini.bak"), kept, error));
        if (c.damagedLine) {
            EXPECT_EQ(c.text, kept);
        }
    }
}

// Each refusal says what Velk found at the folder it read from the reply, `~` expanded: no
// such folder, no client in it, or a client there that is no program.
TEST_F(Startup, TheRefusalNamesTheFolderAndWhatIsMissingThere) {
    test::TempDir home;
    // The "~" in the replies is expanded from this variable, which keeps the test out of the real
    // home folder.
    const test::EnvironmentOverride homeVariable(kHomeVariable, home.path());
    const std::string sep(1, kSep);
    std::filesystem::create_directories(home.file("empty"));
    // A folder under the client's own name: the name is found but cannot be run, which gets a
    // refusal of its own.
    std::filesystem::create_directories(inFolder(home.file("notrun"), kClientExe));
    writeIni("");
    f.prompter.expectAll({
        kNoClient,
        locate("~" + sep + "nothere"),
        noClient(home.file("nothere") + ": no such folder"),
        locate("~" + sep + "empty"),
        noClient(home.file("empty") + ": no program " + kClientExe + " in it"),
        locate("~" + sep + "notrun"),
        noClient(inFolder(home.file("notrun"), kClientExe) + ": not a program that can be run"),
        locate(""),
    });
    EXPECT_FALSE(run());
}

// The system sees a path only up to a NUL: "victim.txt" NUL "x" passed a check for the client in
// it as the file itself, and File | Exit then wiped that file. A folder line with a NUL or any
// other control character fails the check as a missing folder does, even where a folder of that
// name holds the client.
TEST_F(Startup, AFolderLineWithAControlCharacterFailsTheCheck) {
    const std::string victim = prog.file("victim.txt");
    std::ofstream(victim, std::ios::binary) << "precious";
    const std::string control = "The folder's name holds a control character.";
    // The length 2 given with "\0x" keeps the NUL, where a plain literal would end before it. Read
    // back without the NUL, the line is the victim's path with an x after it, which does not
    // exist, so it is refused as a missing folder and not for its characters.
    const struct {
        const char* what;
        std::string line;
        std::string found;  // the NUL goes as velk.ini is read, and the rest names no folder
    } cases[] = {
        {"a NUL after a file", victim + std::string("\0x", 2), victim + "x: no such folder"},
        {"a tab", prog.file("mix\tfolder"), control},
        {"an escape", prog.file("mix\x1b[0m"), control},
        {"a DEL", prog.file("mix\x7f"), control},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Windows takes no control character in a name at all.
        std::error_code ec;
        // The folder is made with a client in it, so that the control character remains the one
        // reason to refuse it. Where the system will not take the name, ec receives the error and
        // the case still runs.
        if (c.line.find('\0') == std::string::npos && std::filesystem::create_directory(c.line, ec))
            std::ofstream(inFolder(c.line, kClientExe)) << "client";
        SettingsRecord r;
        r.mmdir = c.line;
        // With quiet wiping on, exitProgram asks nothing before it wipes. The flag also shows that
        // the settings after a refused folder line are still read.
        r.quietWipe = true;
        std::ofstream(prog.file("velk.ini"), std::ios::binary) << settingsText(r);
        MainModel m;
        test::Fakes fakes;
        fakes.prompter.expectAll({noClient(c.found), locate(mix.path())});
        // A NUL is no part of any name: the line is read without it, and that is damage.
        if (c.line.find('\0') != std::string::npos)
            fakes.prompter.expect(msg("velk.ini is damaged at line 1, \"" + victim +
                                          "x\".\r\n\r\nEverything Velk could read from it is "
                                          "used.\r\n\r\n" +
                                          kKeptAsBakText,
                                      kProgramTitle, Buttons::Ok, Icon::Critical));
        ASSERT_TRUE(startup(m, fakes.services, prog.path() + kSep));
        EXPECT_EQ(mix.path(), m.mmdir);
        EXPECT_TRUE(m.mnuqwipe);
        exitProgram(m, fakes.services);
        std::string text, error;
        ASSERT_TRUE(readFile(victim, text, error)) << error;
        EXPECT_EQ("precious", text);
    }
}

TEST_F(Startup, ThePromptTakesTheClientProgramForItsFolder) {
    writeIni("");
    // The reply is the path of the client file itself; its name is taken off and the folder that
    // holds it is kept.
    f.prompter.expectAll({kNoClient, locate(mix.file(kClientExe))});
    ASSERT_TRUE(run());
    EXPECT_EQ(mix.path(), model.mmdir);
    EXPECT_EQ(mix.path(), model.curdir);
}

TEST_F(Startup, GivingUpEndsTheProgram) {
    // Replies of 0, 2 and 1 characters count as giving up: no second refusal follows, as it would
    // after a longer wrong path.
    for (const char* reply : {"", "ab", "x"}) {
        SCOPED_TRACE(reply);
        MainModel fresh;
        test::Fakes fakes;
        writeIni("");
        fakes.prompter.expectAll({kNoClient, locate(reply)});
        EXPECT_FALSE(startup(fresh, fakes.services, prog.path() + kSep));
    }
}

TEST_F(Startup, WritesThePlaceholderOnlyOnce) {
    // The box comes on both starts because the first one writes no velk.ini.
    f.prompter.expectAll({kNoIni, kNoIni});
    ASSERT_TRUE(run());
    std::ofstream(prog.file("surbs/placeholder")) << "changed";
    std::ofstream(prog.file("surbs/b.srb")) << "BLOCK";
    std::ofstream(prog.file("surbs/a.srb")) << "BLOCK";
    std::ofstream(prog.file("surbs/notes.txt")) << "";
    MainModel again;
    ASSERT_TRUE(startup(again, f.services, prog.path() + kSep));
    std::string text, error;
    ASSERT_TRUE(readFile(prog.file("surbs/placeholder"), text, error));
    EXPECT_EQ("changed", text);
    // The names come sorted, not in the order the files were written; notes.txt and the
    // placeholder are left out because the lists take .srb names.
    const std::vector<std::string> srbs{"a.srb", "b.srb"};
    EXPECT_EQ(srbs, again.surbfile.names);
    EXPECT_EQ(srbs, again.includefile.names);
    EXPECT_EQ(prog.path() + kSep + "surbs", again.includefile.folder);
    EXPECT_EQ(-1, again.surbfile.selected);
}

TEST_F(Startup, ASurbFolderThatCannotBeMadeIsReported) {
    std::ofstream(prog.file("surbs")) << "a file in the way";
    // The SURB folder is dealt with before velk.ini is looked for, hence the order of the two
    // boxes. Neither of them stops the start.
    f.prompter.expectAll(
        {msg("The SURB folder " + prog.file("surbs") + " could not be created.\r\n\r\n" +
             std::make_error_code(std::errc::not_a_directory).message() +
             "\r\n\r\nThe SURB lists stay empty."),
         kNoIni});
    ASSERT_TRUE(run());
    EXPECT_TRUE(model.surbfile.names.empty());
}

TEST_F(Startup, APlaceholderThatCannotBeWrittenIntoTheFolderIsReportedAndTheListsFilled) {
    // A folder under the placeholder's name makes the write fail for root too, which permission
    // bits would not do.
    std::filesystem::create_directories(prog.file("surbs/placeholder"));  // in the way
    std::ofstream(prog.file("surbs/a.srb")) << "block";
    std::string reason;
    {
        // The system's own words for writing over a folder.
        test::TempDir other;
        std::filesystem::create_directory(other.file("folder"));
        // The same failure is brought about in another folder to collect its text, which depends
        // on the system.
        writePrivateFile(other.file("folder"), "x", reason);
    }
    f.prompter.expectAll({msg("The placeholder file could not be written into the SURB folder " +
                              prog.file("surbs") + ".\r\n\r\n" + reason),
                          kNoIni});
    ASSERT_TRUE(run());
    EXPECT_EQ(std::vector<std::string>{"a.srb"}, model.surbfile.names);
    EXPECT_EQ(std::vector<std::string>{"a.srb"}, model.includefile.names);
}

TEST_F(Startup, RefreshesServersLastWhenAskedTo) {
    SettingsRecord r;
    r.mmdir = mix.path();
    r.updateAtStartup = true;
    std::ofstream(prog.file("velk.ini"), std::ios::binary) << settingsText(r);
    bool refreshed = false;
    // startup calls this callback because updateAtStartup is set in the file; the check inside it
    // shows that the SURB lists already had their folder.
    ASSERT_TRUE(startup(model, f.services, prog.path() + kSep, [&] {
        refreshed = true;
        // Everything else is done by then.
        EXPECT_EQ(prog.path() + kSep + "surbs", model.includefile.folder);
    }));
    EXPECT_TRUE(refreshed);
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// No callback is passed here, so startup runs its own refresh, through a real launcher and the
// fake client installed in the folder.
TEST(StartupRefresh, TheSavedHopChoicesGiveWayToTheRefreshedLists) {
    test::TempDir prog;
    test::TempDir mix;
    test::installFakeClient(mix.path());
    SettingsRecord r;
    r.mmdir = mix.path();
    r.updateAtStartup = true;
    r.quietWipe = true;
    // "saved" is not among the refreshed last hops, and both choices must end at "Auto". A saved
    // gateway is treated differently: it is kept even when it is no list entry.
    r.lasthops = r.firsthops = {"Auto", "saved"};
    r.lasthop = r.firsthop = "saved";
    std::ofstream(prog.file("velk.ini"), std::ios::binary) << settingsText(r);
    test::PatientPrompter prompter(mix.path());
    prompter.awaitCommand("list-servers");
    prompter.expect(test::msg(kWaitText, kWaitTitle));
    auto launcher = makeSystemLauncher(false);
    test::Fakes f;
    Services s{prompter, *launcher, f.clipboard, f.clock};
    MainModel model;

    ASSERT_TRUE(startup(model, s, prog.path() + "/"));

    EXPECT_EQ(model.cbolasthop.text, "Auto");
    EXPECT_EQ(model.cbofirsthop.text, "Auto");
    EXPECT_EQ(model.cbolasthop.entries,
              (std::vector<std::string>{"Auto", "frell", "moria", "thorn"}));
    EXPECT_EQ(model.cbofirsthop.entries.size(), 5u);
    EXPECT_EQ(prompter.callsOf("update-servers"), 1u);
}

#ifndef _WIN32
TEST_F(Startup, AnUnreadableSettingsFileIsKeptAsBakAtTheFirstWrite) {
    namespace fs = std::filesystem;
    writeIni(mix.path());
    std::string original, error;
    ASSERT_TRUE(readFile(prog.file("velk.ini"), original, error));
    // Root can read a file whatever its permission bits say, so the rest has to run in the
    // unprivileged child.
    fs::permissions(prog.file("velk.ini"), fs::perms::none);
    // The child, as another user, must reach both folders.
    fs::permissions(prog.path(), fs::perms::all);
    fs::permissions(mix.path(), fs::perms::all);
    fs::permissions(mix.file(kClientExe), fs::perms::all);

    EXPECT_TRUE(test::inUnprivilegedChild([&] {
        std::string probe, reason;
        // The failed read also supplies the system's reason, which the box must repeat. If the
        // file can still be read, the child stops, as the rest would prove nothing.
        if (readFile(prog.file("velk.ini"), probe, reason)) {
            ADD_FAILURE() << "velk.ini is still readable";
            return;
        }
        test::Fakes child;
        child.prompter.expectAll(
            {msg("velk.ini could not be read.\r\n\r\n" + reason +
                     "\r\n\r\nIt will be kept as velk.ini.bak when the settings are next saved.",
                 "Configuration Alert", Buttons::Ok, Icon::Critical),
             kNoClient, locate(mix.path())});
        MainModel m;
        ASSERT_TRUE(startup(m, child.services, prog.path() + kSep));
        writeini(m, child.services);
        // Changes the settings between the two writes. Were a second backup made, it would replace
        // the original with Velk's own first save, and the comparison below would fail.
        m.to_addr.entries.push_back("second@example.org");
        writeini(m, child.services);  // the backup stays the file that could not be read
    }));

    std::string kept, now;
    ASSERT_TRUE(readFile(prog.file("velk.ini.bak"), kept, error)) << error;
    EXPECT_EQ(original, kept);
    ASSERT_TRUE(readFile(prog.file("velk.ini"), now, error)) << error;
    SettingsRecord read;
    readSettingsText(now, read);
    EXPECT_EQ(mix.path(), settingsFolderLine(now));
    // The address in the unreadable file never reached the model, so the list holds just the one
    // added after start-up.
    EXPECT_EQ(std::vector<std::string>{"second@example.org"}, read.to);
}

// In a program folder that others may add names to (sticky, writable by all), another user puts
// a velk.ini there before Velk first saves its own, naming a Mixminion folder of theirs, and a
// gateways.ini naming gateways of theirs. Neither is taken: Velk would start that user's
// program as the client, and post news through that user's gateways.
TEST_F(Startup, AnotherUsersSettingsAreNotTaken) {
    namespace fs = std::filesystem;
    if (!test::canPlayOtherUsers()) GTEST_SKIP() << "only root can play another user";
    test::GatewayDomains gateways;
    const std::array<std::string, 4> before = gatewayDomains();
    // With the sticky bit others can add files here but cannot remove or rename those of another
    // owner.
    fs::permissions(prog.path(), fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(mix.path(), fs::perms::all);
    // Writing under the other account makes the files belong to it, which is what the refusal goes
    // by. The folder named does hold a client, so it would pass the folder check if the file were
    // taken.
    ASSERT_TRUE(test::asUser(test::kNobody, [&] {
        writeIni(mix.path());
        std::ofstream(prog.file(kGatewayFile), std::ios::binary)
            << "evil1.example.org\r\nevil2.example.org\r\nevil3.example.org\r\n"
               "evil4.example.org\r\n";
    }));

    // The gateway file is read before velk.ini, so its box comes first. No folder was taken, so
    // the prompt follows as for an empty line, and the empty reply ends the start.
    f.prompter.expectAll(
        {msg(prog.file(kGatewayFile) + " could not be read.\r\n\r\n" + kOtherUserText +
                 "\r\n\r\nThe built-in gateways are used.",
             "Configuration Alert", Buttons::Ok, Icon::Critical),
         msg(std::string("velk.ini could not be read.\r\n\r\n") + kOtherUserText +
                 "\r\n\r\nIt will be kept as velk.ini.bak when the settings are next saved.",
             "Configuration Alert", Buttons::Ok, Icon::Critical),
         kNoClient, locate("")});
    EXPECT_FALSE(run());
    EXPECT_NE(mix.path(), model.mmdir);
    EXPECT_EQ(before, gatewayDomains());

    // Nor does the configuration dialog take them.
    test::Fakes dialog;
    // The dialog gives the same two reasons, without the sentences on the built-in gateways and
    // the backup, and its record and gateway lines stay blank.
    dialog.prompter.expectAll(
        {msg(prog.file(kGatewayFile) + " could not be read.\r\n\r\n" + kOtherUserText,
             "Configuration Alert", Buttons::Ok, Icon::Critical),
         msg(std::string("velk.ini could not be read.\r\n\r\n") + kOtherUserText,
             "Configuration Alert", Buttons::Ok, Icon::Critical)});
    const ConfigModel config = configLoad(prog.path() + kSep, prog.path(), dialog.services);
    EXPECT_EQ("", config.record.mmdir);
    EXPECT_EQ(GatewayLines{}, config.gateways);

    // Root's settings are taken, as for a copy set up for everyone.
    const std::string rootsIni = mix.file("velk.ini");
    // The test runs as root at this point, so root owns the file. The reader is again not the
    // owner, yet the file is accepted: a foreign owner is refused, but root is not.
    std::ofstream(rootsIni, std::ios::binary) << "folder\r\n";
    EXPECT_TRUE(test::asUser(test::kOrdinaryUser, [&] {
        std::string text, error;
        EXPECT_TRUE(readSettingsFile(rootsIni, text, error)) << error;
        EXPECT_EQ("folder\r\n", text);
    }));
}
#endif

}  // namespace
}  // namespace velk
