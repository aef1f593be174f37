// The server refresh's batch run hidden and watched: its end closes the wait prompt, and a
// failed run is told naming the command.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>

#include "client/commands.h"
#include "client/runner.h"
#include "core/files.h"
#include "queue/serverrefresh.h"
#include "queue/updatetimer.h"
#include "support/fakeclient_helpers.h"
#include "support/reportinglauncher.h"

namespace velk {
namespace {

const std::string& kLoud = test::kLoudFailure;
using Names = std::vector<std::string>;

TEST(WatchedRefresh, TheWaitPromptClosesItselfOnceTheBatchHasEnded) {
    struct Case {
        const char* mode;
        std::optional<std::string> box;
        bool listed;
    } cases[] = {
        {"", std::nullopt, true},
        {"fail-loudly",
         "Update Servers: the Mixminion client reported a failure.\r\n\r\n" + kLoud + "\r\n" +
             kLoud,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        test::StandInRun run(c.mode);
        test::ScriptedPrompter& prompter = run.fakes.prompter;
        test::ReportingLauncher& launcher = run.fakes.launcher;
        Services& s = run.fakes.services;
        MainModel& m = run.model;
        const test::TempDir& mix = run.mix;
        m.mnuqwipe = true;
        // The user does nothing at the wait prompt; the batch ends while it is up.
        bool waited = false;
        prompter.atBox = [&](const Box& box) {
            if (box.title != kWaitTitle) return;
            waited = true;
            launcher.finish();
        };
        if (c.box) prompter.expect(test::msg(*c.box, kProgramTitle, Buttons::Ok, Icon::Critical));
        loadlasthops(m, s);
        EXPECT_TRUE(waited);
        for (const Box& box : prompter.shown) EXPECT_NE(box.title, kWaitTitle);
        const auto& hops = m.cbolasthop.entries;
        EXPECT_EQ(std::find(hops.begin(), hops.end(), "frell") != hops.end(), c.listed);
        EXPECT_FALSE(fileExists(mix.file("tempfile.tmp")));
    }
}

// A refresh whose run failed keeps what the user had: an unreachable directory must not take
// the chosen hops away, by hand or at every tick of Auto Update Servers. Only a good run that
// lists no server leaves "Auto" alone.
TEST(WatchedRefresh, OnlyAGoodRunReplacesTheListsAndTheChoices) {
    const Names kept{"Auto", "moria"};
    const struct Case {
        const char* what;
        const char* mode;
        bool byTimer;
        Names lists;
        const char* choice;
    } cases[] = {
        {"a failed run", "fail-loudly", false, kept, "moria"},
        {"a failed run on the timer", "fail-loudly", true, kept, "moria"},
        {"a good run that lists no server", "", false, {"Auto"}, "Auto"},
        {"a good run on the timer", "", true, {"Auto"}, "Auto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::StandInRun run(c.mode);
        std::ofstream(run.mix.file("servers.txt")) << "";
        MainModel& m = run.model;
        m.mnuqwipe = true;
        m.cbolasthop = {kept, "moria"};
        m.cbofirsthop = {kept, "moria"};
        run.fakes.prompter.atBox = [&](const Box& box) {
            if (box.title == kWaitTitle) run.fakes.launcher.finish();
        };
        if (*c.mode) {
            test::Expect failure =
                test::msg("Update Servers: the Mixminion client reported a failure.\r\n\r\n" +
                              kLoud + "\r\n" + kLoud,
                          kProgramTitle, Buttons::Ok, Icon::Critical);
            run.fakes.prompter.expect(c.byTimer ? test::unbiddenBox(failure) : failure);
        }
        if (c.byTimer) {
            m.updinterval = 20;
            m.updticks = 19;
            timerupdateserverTimer(m, run.fakes.services);
            EXPECT_EQ(m.updticks, 0);
        } else {
            loadlasthops(m, run.fakes.services);
        }
        EXPECT_EQ(m.cbolasthop.entries, c.lists);
        EXPECT_EQ(m.cbofirsthop.entries, c.lists);
        EXPECT_EQ(m.cbolasthop.text, c.choice);
        EXPECT_EQ(m.cbofirsthop.text, c.choice);
        EXPECT_FALSE(fileExists(run.mix.file("tempfile.tmp")));
    }
}

// A hung client has a way out: OK on the wait prompt ends the batch and all it started, and
// only then are its files wiped; what it captured is never read.
TEST(WatchedRefresh, OkWhileTheBatchHangsEndsItBeforeItsFilesGo) {
    test::StandInRun run("hang");
    MainModel& m = run.model;
    const Names kept{"Auto", "moria"};
    m.cbolasthop = {kept, "moria"};
    m.cbofirsthop = {kept, "moria"};
    test::ScriptedPrompter& prompter = run.fakes.prompter;
    long client = 0;
    bool endedAtWipe = false;
    prompter.atBox = [&](const Box& box) {
        if (box.title == kWaitTitle) {
            // The file is there a moment before the id is in it.
            ASSERT_TRUE(test::waitFor([&] {
                std::ifstream(run.mix.file("hanging")) >> client;
                return client > 0;
            }));
        }
        // Killed, it may take a moment to be gone on a busy machine; a client left running
        // would never be.
        if (box.text.rfind("File selected is dolist.bat", 0) == 0)
            endedAtWipe = client > 0 && test::waitFor([&] { return test::processEnded(client); },
                                                      std::chrono::seconds(5));
    };
    const auto wipeBoxes = [&](const std::string& name, std::size_t length) {
        prompter.expectAll({test::msg("File selected is " + name + "\r\n\r\nSure to wipe??",
                                      kProgramTitle, Buttons::YesNo, Icon::Critical, Answer::Yes),
                            test::msg("file is  " + std::to_string(length) + " bytes long"),
                            test::msg(name + " Wiped")});
    };
    prompter.expect(test::msg(kWaitText, kWaitTitle));
    prompter.expect(test::msg(endedUnreadText("Update Servers"), kProgramTitle, Buttons::Ok,
                              Icon::Information));
    wipeBoxes(kBatchFile, 88);
    wipeBoxes(kCaptureFile, 0);

    loadlasthops(m, run.fakes.services);

    EXPECT_TRUE(endedAtWipe);
    EXPECT_EQ(run.fakes.launcher.running(), 0u);
    EXPECT_EQ(m.cbolasthop.entries, kept);
    EXPECT_EQ(m.cbofirsthop.text, "moria");
    EXPECT_FALSE(fileExists(run.mix.file(kBatchFile)));
    EXPECT_FALSE(fileExists(run.mix.file(kCaptureFile)));
}

}  // namespace
}  // namespace velk
