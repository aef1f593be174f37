// The server refresh's batch run hidden and watched: its end closes the wait prompt, and a
// failed run is told naming the command.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "client/runner.h"
#include "queue/serverrefresh.h"
#include "support/fakeclient_helpers.h"
#include "support/reportinglauncher.h"

namespace velk {
namespace {

const std::string& kLoud = test::kLoudFailure;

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

}  // namespace
}  // namespace velk
