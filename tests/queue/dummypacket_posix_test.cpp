// Create Dummy Packet run hidden and watched, Flush and Clean Queue shown and watched: a
// failure or a queued packet is told naming the command.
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
        // The whole text of the box expected at the end of the run; left empty, it means that no
        // box is due.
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
        // The box is expected only after the click has returned, because the report belongs to the
        // end of the run, which finish() brings about below. It is an unbidden box, since the user
        // may be typing something else by then.
        if (!c.box.empty())
            prompter.expect(
                test::unbiddenBox(test::msg(c.box, kProgramTitle, Buttons::Ok, c.icon)));
        launcher.finish();
    }
}

// Flush and Clean Queue run where the user sees them (the client may ask for its passphrase)
// and are judged as a Debug send is; Exit waits for them.
TEST(QueueCommands, AShownRunFailedOrOnlyQueuedIsToldNamingTheCommand) {
    // Both handlers have the same signature, so one loop can put the two commands through the four
    // outcomes, eight runs in total.
    struct Command {
        const char* name;
        void (*click)(MainModel&, Services&);
        test::Expect question;
    } commands[] = {
        {"Flush Queue", flushqueueClick,
         test::msg(kFlushText, kFlushTitle, Buttons::YesNo, Icon::None, Answer::Yes)},
        {"Clean Queue", cleanqueueClick,
         test::msg(kCleanText, kCleanTitle, Buttons::YesNo, Icon::None, Answer::Yes)},
    };
    struct Outcome {
        const char* mode;
        // Starts with the colon because the loop puts the name in front: "Flush Queue" + ": the
        // Mixminion client reported a failure." An empty text again means no box, so the name is
        // not added to it.
        std::string box;  // after the command's name
        Icon icon;
    } outcomes[] = {
        {"", "", Icon::None},
        {"fail-silently",
         ": the Mixminion client reported a failure.\r\n\r\nThe client printed nothing.\r\n\r\n"
         "The client ended with exit status 1.",
         Icon::Critical},
        {"fail-loudly", ": the Mixminion client reported a failure.\r\n\r\n" + test::kLoudFailure,
         Icon::Critical},
        {"leave-in-queue",
         ": the Mixminion client could not deliver the packet now and kept it in its "
         "queue.\r\n\r\n" +
             test::kLeftInQueueLines + "\r\n\r\nFlush Queue in the Mixminion menu sends it later.",
         Icon::Information},
    };
    for (const Command& command : commands) {
        for (const Outcome& outcome : outcomes) {
            SCOPED_TRACE(std::string(command.name) + " " + outcome.mode);
            test::StandInRun run(outcome.mode);
            test::ScriptedPrompter& prompter = run.fakes.prompter;
            test::ReportingLauncher& launcher = run.fakes.launcher;
            // The question is answered inside the click and has to be expected before it. Yes
            // takes the short way, without the prompts for a server or an age.
            prompter.expect(command.question);
            command.click(run.model, run.fakes.services);
            // An assertion that stops the test, because the next line reads launches[0].
            ASSERT_EQ(1u, launcher.launches.size());
            EXPECT_EQ(WindowStyle::NormalFocus, launcher.launches[0].style);
            // The click returns while the client still runs. The launcher must go on reporting
            // that run, or there would be nothing for Exit to wait for.
            EXPECT_NE(nullptr, launcher.runUnderWay());
            if (!outcome.box.empty())
                prompter.expect(test::unbiddenBox(test::msg(
                    command.name + outcome.box, kProgramTitle, Buttons::Ok, outcome.icon)));
            launcher.finish();
        }
    }
}

}  // namespace
}  // namespace velk
