// Create Dummy Packet run hidden and watched: a failure is told naming the command.
#include <gtest/gtest.h>

#include <fstream>

#include "queue/queueops.h"
#include "support/fakeclient_helpers.h"
#include "support/reportinglauncher.h"

namespace velk {
namespace {

TEST(DummyPacket, AFailedHiddenRunIsToldNamingTheCommand) {
    struct Case {
        const char* mode;
        bool box;
    } cases[] = {{"", false}, {"fail-silently", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        test::StandInRun run(c.mode);
        test::ScriptedPrompter& prompter = run.fakes.prompter;
        test::ReportingLauncher& launcher = run.fakes.launcher;
        Services& s = run.fakes.services;
        MainModel& m = run.model;
        m.cbohopselect.text = "6";
        m.cbofirsthop.text = m.cbolasthop.text = "Auto";
        createdummymsgsClick(m, s);
        if (c.box)
            prompter.expect(test::unbiddenBox(
                test::msg("Create Dummy Packet: the Mixminion client reported a "
                          "failure.\r\n\r\nThe client printed nothing.\r\n\r\nThe "
                          "client ended with exit status 1.",
                          kProgramTitle, Buttons::Ok, Icon::Critical)));
        launcher.finish();
    }
}

}  // namespace
}  // namespace velk
