// Create Dummy Packet run hidden and watched: a failure or a queued packet is told naming the
// command.
#include <gtest/gtest.h>

#include <fstream>

#include "queue/queueops.h"
#include "support/fakeclient_helpers.h"
#include "support/reportinglauncher.h"

namespace velk {
namespace {

TEST(DummyPacket, AHiddenRunFailedOrOnlyQueuedIsToldNamingTheCommand) {
    struct Case {
        const char* mode;
        std::string box;
        Icon icon;
    } cases[] = {
        {"", "", Icon::None},
        {"fail-silently",
         "Create Dummy Packet: the Mixminion client reported a failure.\r\n\r\nThe client "
         "printed nothing.\r\n\r\nThe client ended with exit status 1.",
         Icon::Critical},
        {"leave-in-queue",
         "Create Dummy Packet: the Mixminion client could not deliver the packet now and kept "
         "it in its queue.\r\n\r\n" +
             test::kLeftInQueueLines + "\r\n\r\nFlush Queue in the Mixminion menu sends it later.",
         Icon::Information},
    };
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
        if (!c.box.empty())
            prompter.expect(
                test::unbiddenBox(test::msg(c.box, kProgramTitle, Buttons::Ok, c.icon)));
        launcher.finish();
    }
}

}  // namespace
}  // namespace velk
