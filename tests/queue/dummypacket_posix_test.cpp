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
        test::TempDir mix;
        test::installFakeClient(mix.path());
        std::ofstream(mix.file("mode.txt")) << c.mode << "\n";
        test::ScriptedPrompter prompter;
        test::ReportingLauncher launcher;
        test::FakeClipboard clipboard;
        test::FixedClock clock;
        Services s{prompter, launcher, clipboard, clock};
        MainModel m;
        m.mmdir = m.curdir = mix.path();
        m.cbohopselect.text = "6";
        m.cbofirsthop.text = m.cbolasthop.text = "Auto";
        createdummymsgsClick(m, s);
        if (c.box)
            prompter.expect(
                test::msg("Create Dummy Packet: the Mixminion client reported a "
                          "failure.\r\n\r\nThe client printed nothing.\r\n\r\nThe "
                          "client ended with exit status 1.",
                          kProgramTitle, Buttons::Ok, Icon::Critical));
        launcher.finish();
    }
}

}  // namespace
}  // namespace velk
