// Create SURB: the four questions, the summary, the reminder and the client's command.
#include "surb/surbcreate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/commandline.h"
#include "client/launcher.h"
#include "client/path.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/platform.h"
#include "support/environment.h"
#include "support/fakes.h"
#include "support/patientprompter.h"
#include "surb/surbfolder.h"
#include "surb/surbname.h"

namespace velk {
namespace {

using test::cancelInput;
using test::inputBox;
using test::msg;
using Args = std::vector<std::string>;

// Velk's folder, where Create SURB makes the new file for the client; written with the platform's
// separator, as the texts show them.
const test::TempDir& velkFolder() {
    // Built on the first call, which comes from the initializer of kProg below, so the folder
    // exists before any test runs and stays for the whole program.
    static const test::TempDir folder;
    return folder;
}
// These strings are initialized in the order they are written: kSurbs needs kProg, and kSummary
// further down needs kSurbs.
const std::string kProg = velkFolder().path() + kSep;
const std::string kSurbs = kProg + "surbs" + kSep;

class CreateSurb : public ::testing::Test {
  protected:
    CreateSurb() {
        // Fresh: a file left by another case would be wiped first.
        std::filesystem::remove_all(test::u8path(kProg + "surbs"));
        std::filesystem::create_directories(test::u8path(kProg + "surbs"));
        m.progdir = kProg;
        m.mmdir = m.curdir = "/opt/mix";
        // The leading blank is deliberate: the cases expect the hop count to come out as "4" and
        // the path as "*4".
        m.cbohopselect.text = " 4";
        // Choices made earlier for sending, set so that a case can show that making a new SURB
        // leaves both alone.
        m.replysurb = "reply.srb";
        m.incsurb = "include.srb";
    }
    test::Expect name(const std::string& reply) {
        // The prompt is spelled out here instead of taken from surbNamePrompt(), so a change to
        // its wording or to the folder it shows fails the test.
        return inputBox("Enter the filename to store the SURB.  It can be found in " + kSurbs,
                        kSurbNameTitle, reply);
    }
    static test::Expect address(const std::string& r) {
        return inputBox(kSurbAddressPrompt, kSurbAddressTitle, r);
    }
    static test::Expect identity(const std::string& r) {
        return inputBox(kSurbIdentityPrompt, kSurbIdentityTitle, r);
    }
    static test::Expect count(const std::string& r) {
        return inputBox(kSurbCountPrompt, kSurbCountTitle, r);
    }
    static test::Expect summary(const std::string& text, Answer a) {
        return msg(text, kSurbSummaryTitle, Buttons::OkCancel, Icon::Information, a);
    }
    static test::Expect lifetime() {
        return msg(
            "Your SURBs will have a lifetime defined in the 'SURBLifetime' entry\r\n"
            "in the config file: " +
                std::string(kSep == '/' ? "/etc/velk-test/rc" : "/opt/mix\\~\\mixminionrc") +
                "\r\n"
                "The Default value is 7 Days.",
            kSurbLifetimeTitle);
    }
    static test::Expect consoleWait() { return msg(kConsoleWaitText, kWaitTitle); }

    // Where the client of this system reads its configuration.
    test::EnvironmentOverride rc{"MIXMINIONRC", "/etc/velk-test/rc"};
    test::Fakes f;
    MainModel m;
};

const std::string kSummary = "This surb will be stored in " + kSurbs +
                             "mine.srb\r\n"
                             "The Identity is: Nym\r\n"
                             "It's destination address is:me@example.org\r\n"
                             "The path will be: 4 Random hops, \r\n"
                             "There will be 3 Reply blocks generated.";

TEST_F(CreateSurb, AnEmptyAnswerOrCancelEndsTheQuestions) {
    // Each row stops one step further on, from the name to the summary, and ends with the answer
    // that stops the action. The first two rows show that an empty name and a cancelled one act
    // alike.
    const std::vector<test::Expect> asked[] = {
        {name("")},
        {cancelInput(name("").box.text, kSurbNameTitle)},
        {name("mine"), address("")},
        {name("mine"), address("me@example.org"), identity("")},
        {name("mine"), address("me@example.org"), identity("Nym"),
         cancelInput(kSurbCountPrompt, kSurbCountTitle)},
        {name("mine"), address("me@example.org"), identity("Nym"), count("3"),
         summary(kSummary, Answer::Cancel)},
    };
    for (const auto& boxes : asked) {
        SCOPED_TRACE(boxes.size());
        // Old path arguments must be gone and the hop count set even when the very first question
        // is cancelled, so both are checked after every row.
        m.pathargs = "left over";
        f.prompter.expectAll(boxes);
        cmdmakesurbClick(m, f.services);
        EXPECT_TRUE(f.prompter.done());
        EXPECT_TRUE(f.launcher.launches.empty());
        EXPECT_EQ(m.pathargs, "");
        EXPECT_EQ(m.hopcount, "4");
    }
}

TEST_F(CreateSurb, TheReminderComesUnlessSwitchedOff) {
    // The hop path and the identity are in quotes although they hold no blanks, while the address
    // and the file name stand bare.
    const std::string line = clientProgram("/opt/mix") +
                             " generate-surbs -D no -t me@example.org -o " + kSurbs +
                             "mine.srb -P \"*4\" --identity=\"Nym\" -n 3";
    for (bool noRemind : {false, true}) {
        SCOPED_TRACE(noRemind);
        f.launcher.launches.clear();
        m.mnunoremind = noRemind;
        // Neither the client's folder nor Velk's, so the checks below show that the action itself
        // moves curdir to mmdir and starts the client there.
        m.curdir = "/elsewhere";
        f.prompter.expectAll({name("mine"), address("me@example.org"), identity("Nym"), count("3"),
                              summary(kSummary, Answer::Ok)});
        // The reminder has its place between the summary and the wait prompt, and the script keeps
        // to that order.
        if (!noRemind) f.prompter.expect(lifetime());
        f.prompter.expect(consoleWait());

        cmdmakesurbClick(m, f.services);

        ASSERT_EQ(f.launcher.launches.size(), 1u);
        EXPECT_EQ(f.launcher.launches[0].commandLine, line);
        EXPECT_EQ(f.launcher.launches[0].workDir, "/opt/mix");
        EXPECT_EQ(f.launcher.launches[0].style, WindowStyle::NormalFocus);
        EXPECT_EQ(m.curdir, "/opt/mix");
        EXPECT_EQ(m.replysurb, "reply.srb");
        EXPECT_EQ(m.incsurb, "include.srb");
    }
}

TEST_F(CreateSurb, AClientThatCannotStartIsReportedWithoutTheWait) {
    // The fake launcher now refuses the start and gives this reason, which the box must repeat
    // along with the full command line.
    f.launcher.result = {false, "No such file or directory"};
    m.mnunoremind = true;
    f.prompter.expectAll({name("mine"), address("me@example.org"), identity("Nym"), count("3"),
                          summary(kSummary, Answer::Ok)});
    f.prompter.expect(msg(
        launchFailedText(clientProgram("/opt/mix") + " generate-surbs -D no -t me@example.org -o " +
                             kSurbs + "mine.srb -P \"*4\" --identity=\"Nym\" -n 3",
                         "No such file or directory"),
        kProgramTitle, Buttons::Ok, Icon::Critical));
    cmdmakesurbClick(m, f.services);
    // The attempt is still recorded, so one launch here means that the action tried once and did
    // not try again.
    EXPECT_EQ(f.launcher.launches.size(), 1u);
}

TEST_F(CreateSurb, AnswersAreUsedAsTyped) {
    // The arguments are built straight from a request, given as name, address, identity and count,
    // so no box is involved.
    const struct {
        const char* what;
        const char* hops;
        SurbRequest request;
        std::string args;
    } cases[] = {
        {"blanks only are an answer",
         " 4",
         {"  ", " ", " ", " "},
         " generate-surbs -D no -t \" \" -o \"" + kSurbs +
             "  .srb\" -P \"*4\" --identity=\" \" -n \" \""},
        {"a typed extension is doubled",
         "3",
         {"mine.srb", "a@b", "N", "1"},
         " generate-surbs -D no -t a@b -o " + kSurbs +
             "mine.srb.srb -P \"*3\" --identity=\"N\" -n 1"},
        {"no hop number asks for zero hops",
         "many",
         {"x", "a@b", "N", "1"},
         " generate-surbs -D no -t a@b -o " + kSurbs + "x.srb -P \"*0\" --identity=\"N\" -n 1"},
    };
    // The hop text goes through hopCountText() first, as " 4" gives "*4" and "many" gives "*0".
    // The extension is added whatever was typed, so "mine.srb" becomes "mine.srb.srb" and two
    // blanks become "  .srb".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.cbohopselect.text = c.hops;
        m.hopcount = hopCountText(c.hops);
        EXPECT_EQ(generateSurbsArgs(m, c.request), c.args);
    }
}

// Windows reads a reserved name as a device and a ":" as a side stream: the client would write
// where no list shows. Such a name is refused at once, on every system, since a surbs folder
// may be copied to Windows.
TEST_F(CreateSurb, ANameWindowsRefusesOrKeepsForADeviceStopsBeforeTheClient) {
    // The device word counts in upper or lower case, with one or more extensions, and with a blank
    // before the dot.
    const char* devices[] = {"CON",    "con",         "Nul",    "PRN",    "aux",     "COM1",
                             "com9",   "LPT1",        "Lpt9",   "COM0",   "CON.txt", "nul.tar.gz",
                             "CON .x", "COM\xc2\xb9", "CONIN$", "conout$"};
    for (const char* n : devices) {
        SCOPED_TRACE(n);
        // The refusal follows the name at once and ends the action: the script holds no address
        // question and no second try at the name.
        f.prompter.expectAll(
            {name(n), msg(surbNameDeviceText(n), kSurbNameTitle, Buttons::Ok, Icon::Critical)});
        cmdmakesurbClick(m, f.services);
        EXPECT_TRUE(f.prompter.done());
    }
    // Both separators are refused on every system, as are a tab and a line break. Unlike the
    // device text, the text of this box does not depend on the name.
    const char* characters[] = {"a:b",        "a/b", "a\\b", "a*",        "what?",
                                "say \"hi\"", "<a>", "a|b",  "tab\there", "line\nbreak"};
    for (const char* n : characters) {
        SCOPED_TRACE(n);
        f.prompter.expectAll(
            {name(n), msg(kSurbNameCharsText, kSurbNameTitle, Buttons::Ok, Icon::Critical)});
        cmdmakesurbClick(m, f.services);
        EXPECT_TRUE(f.prompter.done());
    }
    EXPECT_TRUE(f.launcher.launches.empty());
}

TEST(SurbName, NamesLikeTheDevicesButNotThemAreTaken) {
    // Near misses, for which an empty refusal means the name is taken: a longer word, two digits
    // after COM, LPT with no digit, a device word after the dot instead of before it, and a blank
    // in front.
    for (const char* n : {"console", "CONS", "com10", "LPT", "nully", "my.con", "x.nul", " CON",
                          "COM1x", "mine", "it's 100% & caf\xc3\xa9", "  "})
        EXPECT_EQ(surbNameRefusal(n), "") << n;
}

TEST(CreateSurbWithClient, HostileAnswersReachTheClientAndTheNewFileIsListed) {
    test::TempDir parent;
    // Both folders have a blank in their names, so the paths in the command need quoting as much
    // as the answers do.
    const std::string prog = parent.file("my velk") + kSep;
    const std::string mix = parent.file("Mix Minion");
    std::filesystem::create_directories(prog + "surbs");
    std::filesystem::create_directory(mix);
    test::installFakeClient(mix);
    auto launcher = makeSystemLauncher(false);
    test::PatientPrompter prompter(mix);
    prompter.awaitCommand("generate-surbs");
    test::Fakes f;
    // The launcher starts a real process here, the fake client installed in mix; only the
    // clipboard and the clock come from the fakes.
    Services s{prompter, *launcher, f.clipboard, f.clock};
    MainModel m;
    m.progdir = prog;
    m.mmdir = m.curdir = mix;
    m.mnunoremind = true;
    m.cbohopselect.text = "5";
    m.surbfile.folder = m.includefile.folder = surbFolder(m);
    std::ofstream(prog + "surbs" + kSep + "old.srb") << "BLOCK";
    rereadSurbLists(m);
    // Selects old.srb, at index 0 as the only file, to see below what becomes of the selection
    // when a new name sorts before it.
    m.surbfile.selected = 0;

    // Each answer holds something that a shell or a splitting of the command line would act on: a
    // command substitution, an extra -o, a backslash before a quote, and a second -t.
    const std::string name = "it's $(touch pwned)";
    const std::string address = "me@example.org -o /tmp/elsewhere";
    const std::string identity = "Nym\\\" --identity=\"other";
    const std::string count = "2 -t eve@example.org";
    prompter.expectAll({inputBox("Enter the filename to store the SURB.  It can be found in " +
                                     prog + "surbs" + kSep,
                                 kSurbNameTitle, name),
                        inputBox(kSurbAddressPrompt, kSurbAddressTitle, address),
                        inputBox(kSurbIdentityPrompt, kSurbIdentityTitle, identity),
                        inputBox(kSurbCountPrompt, kSurbCountTitle, count)});
    // The summary shows the answers exactly as typed; quoting belongs to the command line alone.
    prompter.expect(msg("This surb will be stored in " + prog + "surbs" + kSep + name +
                            ".srb\r\nThe Identity is: " + identity +
                            "\r\nIt's destination address is:" + address +
                            "\r\nThe path will be: 5 Random hops, \r\nThere will be " + count +
                            " Reply blocks generated.",
                        kSurbSummaryTitle, Buttons::OkCancel, Icon::Information));
    prompter.expect(msg(kConsoleWaitText, kWaitTitle));

    cmdmakesurbClick(m, s);

    std::vector<test::Invocation> calls = test::readInvocations(mix);
    ASSERT_EQ(calls.size(), 1u);
    // Each answer arrives as one argument with its blanks and quotes intact. Had the address been
    // split, its -o would stand here as an option of its own.
    EXPECT_EQ(calls[0].args, (Args{"generate-surbs", "-D", "no", "-t", address, "-o",
                                   prog + "surbs" + kSep + name + ".srb", "-P", "*5",
                                   "--identity=" + identity, "-n", count}));
    EXPECT_EQ(calls[0].cwd, mix);
    EXPECT_EQ(m.surbfile.names, (Args{name + ".srb", "old.srb"}));
    EXPECT_EQ(m.includefile.names, m.surbfile.names);
    // The selection follows the file and not the row: old.srb has moved from index 0 to 1 behind
    // the new name.
    EXPECT_EQ(m.surbfile.selectedName(), "old.srb");
    // Had the command inside the name been run, its file would most likely lie in the folder the
    // client was started in or in Velk's own, so both are looked at.
    EXPECT_FALSE(fileExists(inFolder(mix, "pwned")));
    EXPECT_FALSE(fileExists(prog + "pwned"));
}

}  // namespace
}  // namespace velk
