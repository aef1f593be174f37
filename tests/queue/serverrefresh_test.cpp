// Update Servers: the hop lists built from the listing, the refresh itself, the timer and the
// Auto Update Servers entry.
#include "queue/serverrefresh.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "client/commands.h"
#include "client/launcher.h"
#include "client/reading.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "queue/hoplists.h"
#include "queue/updatetimer.h"
#include "support/fakes.h"
#include "support/patientprompter.h"
#include "support/standin.h"
#include "support/systemtext.h"

namespace velk {
namespace {

using test::inputBox;
using test::msg;
using Names = std::vector<std::string>;

// A line counts if it has a ':'; the text before the first one is the name, kept as written.
// "smtp" anywhere in the line puts the name among the last hops, "relay" among the first hops,
// whatever the case. The search takes in the nickname too, which is why relayhost, offering only
// mbox, is listed as a first hop. A lone '\r' ends a line, so "sm\rtp" is no match.
TEST(HopLists, EachListingGivesItsTwoLists) {
    const struct {
        const char* what;
        std::string listing;
        Names lasthops, firsthops;
    } cases[] = {
        {"empty capture", "", {"Auto"}, {"Auto"}},
        {"the client's own listing",
         "cassandra:relay\nfrell:mbox smtp relay frag\nthorn:smtp\n",
         {"Auto", "frell", "thorn"},
         {"Auto", "cassandra", "frell"}},
        {"a nickname holding relay matches by its name",
         "relayhost:mbox\r\nsmtpd:frag\r\n",
         {"Auto", "smtpd"},
         {"Auto", "relayhost"}},
        {"mixed case", "Big:SMTP ReLaY\r\n", {"Auto", "Big"}, {"Auto", "Big"}},
        {"':' first gives an empty entry", ":smtp\n", {"Auto", ""}, {"Auto"}},
        {"no ':' names no server", "smtp relay\nok:relay\n", {"Auto"}, {"Auto", "ok"}},
        {"duplicates are kept, in listing order",
         "b:smtp\na:smtp\nb:smtp\n",
         {"Auto", "b", "a", "b"},
         {"Auto"}},
        {"only the first ':' ends the name", "x:y:relay\n", {"Auto"}, {"Auto", "x"}},
        {"a last line without a line end", "end:smtp", {"Auto", "end"}, {"Auto"}},
        {"a word split over two lines matches neither", "a:sm\rtp\n", {"Auto"}, {"Auto"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HopLists lists = buildHopLists(c.listing);
        EXPECT_EQ(lists.lasthops, c.lasthops);
        EXPECT_EQ(lists.firsthops, c.firsthops);
    }
}

// The lists split the listing in place; they must see the same lines as line reading does.
TEST(HopLists, SeeTheLinesThatLineReadingSees) {
    // The plain way to the same result: copy out each line, lower it and search the copy. It is
    // kept simple on purpose, since it is the measure for the version that works in place.
    const auto reference = [](const std::string& listing) {
        HopLists lists{{"Auto"}, {"Auto"}};
        for (const std::string& line : lineReading(listing)) {
            std::string lower = line;
            // The cast matters for the bytes above 127 in the alphabet: passing a negative char to
            // tolower is undefined.
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            if (lower.find("smtp") != std::string::npos)
                lists.lasthops.push_back(line.substr(0, colon));
            if (lower.find("relay") != std::string::npos)
                lists.firsthops.push_back(line.substr(0, colon));
        }
        return lists;
    };
    // Bytes that are not ASCII, and other bytes that are no letters, mixed in.
    const std::string alphabet = "smtpSMTPrelayRELAY: \r\n\r\nx\xd0\xf0@P\x10y";
    // A fixed seed gives the same listings on each run, so a failure can be repeated.
    std::mt19937 random(8);
    for (int round = 0; round < 3000; ++round) {
        std::string listing;
        // Lengths run from 0 to 59, which allows for the empty listing and for several short lines
        // in one.
        const std::size_t length = random() % 60;
        for (std::size_t i = 0; i < length; ++i) listing += alphabet[random() % alphabet.size()];
        HopLists got = buildHopLists(listing);
        HopLists want = reference(listing);
        // Stops at the first difference and prints the listing with its control characters
        // escaped, since a stray '\r' would not be seen otherwise.
        ASSERT_EQ(got.lasthops, want.lasthops) << testing::PrintToString(listing);
        ASSERT_EQ(got.firsthops, want.firsthops) << testing::PrintToString(listing);
    }
}

// A tick adds one to the count, up to 32767, and a refresh is due once the new count has reached
// an interval between 20 and 720, unless an action is under way. With 20 set, 18 becomes 19 and
// nothing happens; 19 becomes 20 and the refresh comes. Reaching or passing the interval is
// enough, so lowering it to 30 at a count of 50 brings a refresh at 51.
TEST(UpdateTimer, TicksAgainstIntervals) {
    const struct {
        const char* what;
        int16_t ticks, interval;
        bool busy;
        int16_t after;
        bool refresh;
    } cases[] = {
        {"19th tick of 20", 18, 20, false, 19, false},
        {"20th tick of 20", 19, 20, false, 20, true},
        {"720 is accepted", 719, 720, false, 720, true},
        {"interval lowered below the count", 50, 30, false, 51, true},
        {"no interval ever set", 0, 0, false, 1, false},
        {"an interval the prompt refused", 25, 19, false, 26, false},
        {"an interval beyond the range", 800, 721, false, 801, false},
        {"a capture in progress only counts", 19, 20, true, 20, false},
        {"the count stops at its limit", 32767, 0, false, 32767, false},
        {"at the limit a due refresh still comes", 32767, 700, false, 32767, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TickResult r = timerTick(c.ticks, c.interval, c.busy);
        EXPECT_EQ(r.updticks, c.after);
        EXPECT_EQ(r.refresh, c.refresh);
    }
}

// Reads a decimal number, exponent included, and rounds halves to the even neighbour: 30.5 gives
// 30, 31.5 gives 32. Values beyond 16 bits stop at the limits, and text that is not wholly a
// number gives 0. The range of 20 to 720 is not applied here, so -5 comes back as it is.
TEST(UpdateTimer, IntervalAnswers) {
    const struct {
        const char* answer;
        int16_t interval;
    } cases[] = {
        {"20", 20}, {" 720 ", 720}, {"30.5", 30},     {"31.5", 32}, {"+45", 45},  {"1e2", 100},
        {"", 0},    {"abc", 0},     {"30abc", 0},     {"-5", -5},   {"12 34", 0}, {"1e9", 32767},
        {"inf", 0}, {"0x20", 0},    {"-1e9", -32768}, {"20,5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(intervalFromAnswer(c.answer), c.interval) << c.answer;
}

// The entry goes on only for 20 to 720, taken after rounding, so "60.5" is accepted as 60. A
// refused number is stored all the same: 19 stays in updinterval while the entry and the timer
// remain off.
TEST(AutoUpdateServers, AnswersToTheIntervalPrompt) {
    const struct {
        const char* answer;
        bool on;
        int16_t interval;
    } cases[] = {
        {"20", true, 20},   {"720", true, 720}, {"19", false, 19},  {"721", false, 721},
        {"soon", false, 0}, {"", false, 0},     {"60.5", true, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        test::Fakes f;
        MainModel m;
        m.timerupdateserver = false;
        m.updticks = 7;
        f.prompter.expect(inputBox(kIntervalPrompt, kIntervalTitle, c.answer));
        // The refusal is a second box after the prompt, due only in the rows that leave the entry
        // off.
        if (!c.on) f.prompter.expect(msg(kIntervalRefused));

        mnuautoupdateserversClick(m, f.services);

        EXPECT_EQ(m.mnuautoupdateservers, c.on);
        EXPECT_EQ(m.timerupdateserver, c.on);
        EXPECT_EQ(m.updinterval, c.interval);
        // Setting an interval does not restart the count, so the first refresh may come sooner
        // than a full interval later.
        EXPECT_EQ(m.updticks, 7);
    }
}

// No box is scripted here, so a prompt for the interval would be noticed. The interval and the
// count outlive the switch.
TEST(AutoUpdateServers, SwitchingOffAsksNothingAndKeepsTheCount) {
    test::Fakes f;
    MainModel m;
    m.mnuautoupdateservers = m.timerupdateserver = true;
    m.updinterval = 30;
    m.updticks = 12;

    mnuautoupdateserversClick(m, f.services);

    EXPECT_FALSE(m.mnuautoupdateservers);
    EXPECT_FALSE(m.timerupdateserver);
    EXPECT_EQ(m.updinterval, 30);
    EXPECT_EQ(m.updticks, 12);
}

// Plays the client: launching the batch file leaves `listing` as the capture, and counts.
class ListingLauncher : public Launcher {
  public:
    // frell offers both words and cassandra only relay, so the two lists built from this differ
    // and a mix-up between them would show.
    std::string listing = "frell:mbox smtp relay frag\ncassandra:relay\n";
    bool removes = false;  // the capture is gone by the time it is read
    int launches = 0;
    // Writes the capture before it returns, so the file is complete by the time the wait prompt
    // shows and the tests need no waiting. The command line and the window style are not looked
    // at.
    LaunchResult launch(const std::string&, const std::string& workDir, WindowStyle) override {
        ++launches;
        std::string error;
        const std::string capture = inFolder(workDir, kCaptureFile);
        if (removes)
            std::filesystem::remove(test::u8path(capture));
        else
            writePrivateFile(capture, listing, error);
        // A default result stands for a client that started, so the refresh goes on to the wait
        // prompt and the capture.
        return {};
    }
};

// Runs `during` when the wait prompt shows, as the window's timer would inside its loop, and
// `atBox` at every box.
class WaitHook : public test::ScriptedPrompter {
  public:
    // Left empty, it is skipped; a test can clear it again between two refreshes.
    std::function<void()> during;
    std::function<void(const Box&)> atBox;
    // The hooks run before the scripted answer is given, so they see the model as it is while the
    // box is up. A timer tick made from here re-enters the handler in the middle of a refresh.
    Answer message(const Box& box) override {
        if (box.title == kWaitTitle && during) during();
        if (atBox) atBox(box);
        return ScriptedPrompter::message(box);
    }
};

class Refresh : public ::testing::Test {
  protected:
    // The two boxes start with different old choices, so a test can tell a list left alone from
    // one replaced, and one box from the other. mnuqwipe keeps the wipe from asking; the wipe test
    // turns it off.
    Refresh() {
        m.mmdir = m.curdir = dir.path();
        m.mnuqwipe = true;
        m.cbolasthop = {{"Auto", "old"}, "old"};
        m.cbofirsthop = {{"Auto", "older"}, "older"};
    }
    test::Expect waitPrompt() const { return msg(kWaitText, kWaitTitle); }

    test::TempDir dir;
    MainModel m;
    WaitHook prompter;
    ListingLauncher launcher;
    test::Fakes f;
    // Uses the hooked prompter and the listing launcher above in place of the ones in the fakes,
    // which supply only the clipboard and the clock.
    Services s{prompter, launcher, f.clipboard, f.clock};
};

// frell offers smtp and relay and goes into both lists; cassandra only relays and is offered as a
// first hop alone. The old choices are no longer listed, so both boxes go back to Auto.
TEST_F(Refresh, ReplacesBothListsAndPutsBothChoicesOnAuto) {
    prompter.expect(waitPrompt());
    loadlasthops(m, s);
    EXPECT_EQ(m.cbolasthop.entries, (Names{"Auto", "frell"}));
    EXPECT_EQ(m.cbofirsthop.entries, (Names{"Auto", "frell", "cassandra"}));
    EXPECT_EQ(m.cbolasthop.text, "Auto");
    EXPECT_EQ(m.cbofirsthop.text, "Auto");
}

// What the lists do not say (each server's words) is kept with them, beside velk.ini too, so the
// next start knows it; another user's file there is not taken.
TEST_F(Refresh, TheListingIsKeptForTheNextStart) {
    test::TempDir prog;
    // progdir is given with its trailing separator, here and below.
    m.progdir = prog.path() + kSep;
    prompter.expect(waitPrompt());
    loadlasthops(m, s);
    // Must stop the test when nothing was kept, because the next line looks into the value.
    ASSERT_TRUE(m.serverlisting);
    EXPECT_NE(std::string::npos, m.serverlisting->find("frell:"));
    // A model that knows only the program's folder stands for the next start: what it has
    // afterwards can only have come from the file.
    MainModel next;
    next.progdir = m.progdir;
    loadServerListing(next);
    EXPECT_EQ(m.serverlisting, next.serverlisting);
    MainModel elsewhere;
    elsewhere.progdir = dir.path() + kSep;  // no listing kept there
    loadServerListing(elsewhere);
    EXPECT_FALSE(elsewhere.serverlisting);
}

// The hops must be read from the capture before it is wiped, or there would be nothing left to
// build them from. The boxes of the wipe give a moment at which that order can be observed.
TEST_F(Refresh, TheNewListsAreInPlaceBeforeTheCaptureIsWiped) {
    m.mnuqwipe = false;
    // The three boxes of one wiped file: the question, its length and the closing word.
    const auto wipeBoxes = [](const std::string& name, std::size_t length) {
        return std::vector<test::Expect>{
            msg("File selected is " + name + "\r\n\r\nSure to wipe??", kProgramTitle,
                Buttons::YesNo, Icon::Critical, Answer::Yes),
            msg("file is  " + std::to_string(length) + " bytes long"), msg(name + " Wiped")};
    };
    prompter.expect(waitPrompt());
    // The batch file goes first, then the capture. The length is that of the batch's text, so a
    // change to its commands or to their quoting changes this number too.
    prompter.expectAll(wipeBoxes(kBatchFile, 88));
    prompter.expectAll(wipeBoxes(kCaptureFile, launcher.listing.size()));
    std::vector<std::string> shownAtCaptureWipe;
    prompter.atBox = [&](const Box& box) {
        // Matches the start of the wipe question for the capture only, and copies the list while
        // the file is still there.
        if (box.text.rfind("File selected is tempfile.tmp", 0) == 0)
            shownAtCaptureWipe = m.cbofirsthop.entries;
    };
    loadlasthops(m, s);
    EXPECT_EQ(shownAtCaptureWipe, (Names{"Auto", "frell", "cassandra"}));
}

// A capture that cannot be read is not taken for an empty listing, which would have left only
// Auto. The user is told the system's reason and keeps lists and choices.
TEST_F(Refresh, AMissingCaptureLeavesListsAndChoicesAlone) {
    launcher.removes = true;
    prompter.expectAll({waitPrompt(), msg(captureUnreadableText(test::missingFileText()),
                                          kProgramTitle, Buttons::Ok, Icon::Critical)});
    loadlasthops(m, s);
    EXPECT_EQ(m.cbolasthop.entries, (Names{"Auto", "old"}));
    EXPECT_EQ(m.cbolasthop.text, "old");
    EXPECT_EQ(m.cbofirsthop.text, "older");
}

// Only mmdir is emptied; curdir still names a real folder, so the refusal must rest on mmdir and
// not fall back on the other.
TEST_F(Refresh, WithoutAMixminionFolderNothingIsWrittenOrStarted) {
    m.mmdir.clear();
    prompter.expect(msg(kNoMixminionFolder));
    loadlasthops(m, s);
    EXPECT_EQ(launcher.launches, 0);
    EXPECT_EQ(m.cbolasthop.text, "old");
}

TEST_F(Refresh, TheTimerRefreshesOnTheIntervalAndCountsOnDuringTheWait) {
    m.updinterval = 20;
    // The user did not ask for it: keys being typed must not close it.
    prompter.expect(test::unbiddenBox(waitPrompt()));
    // Two minutes pass while the user reads the wait prompt: they count, but start nothing.
    prompter.during = [&] {
        // These ticks come while the refresh started by the 20th is still waiting. They take the
        // count to 21 and 22, past the interval, yet must not start a second batch over the first
        // one's files.
        timerupdateserverTimer(m, s);
        timerupdateserverTimer(m, s);
        EXPECT_EQ(m.updticks, 22);
    };
    // Nineteen ticks, one short of the interval, so nothing has been launched yet.
    for (int minute = 1; minute < 20; ++minute) timerupdateserverTimer(m, s);
    EXPECT_EQ(launcher.launches, 0);
    EXPECT_EQ(m.updticks, 19);

    // The twentieth tick returns only after the whole refresh, wait prompt included.
    timerupdateserverTimer(m, s);

    EXPECT_EQ(launcher.launches, 1);
    // The count is cleared after the refresh, not before it: the two ticks made during the wait
    // are dropped with the rest.
    EXPECT_EQ(m.updticks, 0);
    EXPECT_EQ(m.cbolasthop.text, "Auto");
    EXPECT_EQ(m.cbolasthop.entries, (Names{"Auto", "frell"}));

    // The next refresh comes twenty minutes after the last one returned.
    prompter.during = nullptr;
    // Nineteen more ticks start nothing. Had the 2 from the wait been kept, a refresh would have
    // come on the eighteenth.
    for (int minute = 1; minute < 20; ++minute) timerupdateserverTimer(m, s);
    EXPECT_EQ(launcher.launches, 1);
    prompter.expect(test::unbiddenBox(waitPrompt()));
    timerupdateserverTimer(m, s);
    EXPECT_EQ(launcher.launches, 2);
}

// The last argument tells the handler that another action is waiting. The tick that makes the
// refresh due is then counted but not acted on; since the count stays at 20, the next free tick
// finds 21 and starts it.
TEST_F(Refresh, ATickWhileAnotherActionWaitsOnlyCounts) {
    m.updinterval = 20;
    m.updticks = 19;
    timerupdateserverTimer(m, s, true);
    EXPECT_EQ(m.updticks, 20);
    EXPECT_EQ(launcher.launches, 0);
    // The first free tick after that catches up.
    prompter.expect(test::unbiddenBox(waitPrompt()));
    timerupdateserverTimer(m, s);
    EXPECT_EQ(launcher.launches, 1);
    EXPECT_EQ(m.updticks, 0);
}

// Goes through the real launcher and batch file. The nicknames hold a blank, a shell command and
// quotes, and must come out of the listing unchanged, with the command never run.
TEST(RefreshWithClient, TheClientGetsBothCommandsInAFolderWithABlank) {
    test::TempDir parent;
    const std::string mix = parent.file("Mix Minion");
    std::filesystem::create_directory(mix);
    test::installFakeClient(mix);
    std::string error;
    ASSERT_TRUE(writePrivateFile(inFolder(mix, "servers.txt"),
                                 "a b:smtp\n$(touch pwned):relay\n\"q\":SMTP relay\n", error));
    auto launcher = makeSystemLauncher(false);
    test::PatientPrompter prompter(mix);
    // list-servers is the second command of the batch, so waiting for it makes sure that both have
    // been called before the capture is read.
    prompter.awaitCommand("list-servers");
    prompter.expect(msg(kWaitText, kWaitTitle));
    test::Fakes f;
    Services s{prompter, *launcher, f.clipboard, f.clock};
    MainModel m;
    m.mmdir = m.curdir = mix;
    m.mnuqwipe = true;

    loadlasthops(m, s);

    std::vector<test::Invocation> calls = test::readInvocations(mix);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, Names{"update-servers"});
    EXPECT_EQ(calls[1].args, (Names{"list-servers", "-D", "no", "-F", "caps", "-r"}));
    EXPECT_EQ(calls[1].cwd, mix);
    // The quotes around q belong to the nickname and stay. It offers both words and so appears in
    // both lists, while the other two appear in one each.
    EXPECT_EQ(m.cbolasthop.entries, (Names{"Auto", "a b", "\"q\""}));
    EXPECT_EQ(m.cbofirsthop.entries, (Names{"Auto", "$(touch pwned)", "\"q\""}));
    EXPECT_FALSE(fileExists(inFolder(mix, "pwned")));
    EXPECT_FALSE(fileExists(inFolder(mix, kBatchFile)));
    EXPECT_FALSE(fileExists(inFolder(mix, kCaptureFile)));
}

// The client that runs is the one in the Mixminion folder, whatever its path holds (on Linux a
// ':' splits a PATH entry), never a program of the same name on PATH.
TEST(RefreshWithClient, AColonInTheFolderAndADecoyOnPathLeaveTheFoldersClientInCharge) {
    test::TempDir parent;
    // A ':' cannot stand in a folder name on Windows, so a blank takes its place there. The folder
    // lies two levels down, neither of which exists yet.
    const std::string mix = inFolder(parent.file(kSep == '/' ? "co:lon" : "co lon"), "mix");
    const std::string decoy = parent.file("decoy");
    std::filesystem::create_directories(mix);
    std::filesystem::create_directories(decoy);
    test::installFakeClient(mix);
    test::installFakeClient(decoy);
    // PATH may be unset, which gives a null pointer; the next line puts an empty string in its
    // place, as a std::string cannot be joined with null.
    const char* path = std::getenv("PATH");
    test::PathOverride decoyFirst(decoy + (kSep == '/' ? ":" : ";") + (path ? path : ""));
    auto launcher = makeSystemLauncher(false);
    test::PatientPrompter prompter(mix);
    prompter.awaitCommand("list-servers");
    prompter.expect(msg(kWaitText, kWaitTitle));
    test::Fakes f;
    Services s{prompter, *launcher, f.clipboard, f.clock};
    MainModel m;
    m.mmdir = m.curdir = mix;
    m.mnuqwipe = true;

    loadlasthops(m, s);

    std::vector<test::Invocation> calls = test::readInvocations(mix);
    // Both commands must be recorded in the chosen folder. One call here and one at the decoy
    // would mean that the batch found its programs in two ways.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, Names{"update-servers"});
    EXPECT_EQ(calls[1].args[0], "list-servers");
    EXPECT_EQ(m.cbolasthop.entries, (Names{"Auto", "frell", "moria", "thorn"}));
    // The decoy is a working client too and stands first on PATH, so an empty record there shows
    // that PATH was not used to find it.
    EXPECT_TRUE(test::readInvocations(decoy).empty());
}

}  // namespace
}  // namespace velk
