// Exit and Kill Temp File right after a hidden send: the client has not read the message yet,
// so they wait for it instead of wiping the file under it. The stand-in reads its -i file only
// when the test lets it.
#include <gtest/gtest.h>

#include <fstream>

#include "client/commandline.h"
#include "core/files.h"
#include "send/sendmsg.h"
#include "session/scratch.h"
#include "support/fakeclient_helpers.h"
#include "support/readytosend.h"
#include "support/reportinglauncher.h"

namespace velk {
namespace {

using test::msg;

struct Command {
    const char* name;
    bool (*run)(MainModel&, Services&);
    const char* waitText;
};

const Command kCommands[] = {
    {"Exit", exitProgram, kExitWaitText},
    {"Kill Temp File",
     [](MainModel& m, Services& s) {
         m.kill_temp = true;
         killTempFile(m, s);
         return false;
     },
     kKillTempWaitText},
};

class ExitWait : public ::testing::TestWithParam<Command> {
  protected:
    void SetUp() override {
        test::installFakeClient(mix.path());
        std::ofstream(mix.file("mode.txt")) << "late\n";
        m = test::readyToSend(prog.path(), mix.path());
        m.chkclearonsend = true;
        m.subject = "Plans";
        m.msg_body = "meet at noon";
        sendmsgClick(m, f.services);
        ASSERT_EQ("", m.msg_body);  // cleared on send
    }
    void release() { std::ofstream(mix.file("release")) << ""; }
    std::string taken() {
        std::string text, error;
        return readFile(mix.file("taken.txt"), text, error) ? text : "(nothing)";
    }
    test::Expect waitBox() const {
        return test::defaulting(
            msg(GetParam().waitText, kProgramTitle, Buttons::Ok, Icon::Information),
            DefaultButton::None);
    }

    test::TempDir prog, mix;
    test::RunningFakes f;
    MainModel m;
};

TEST_P(ExitWait, TheBoxClosesOnceTheClientHasTakenTheMessage) {
    f.prompter.atBox = [&](const Box& box) {
        if (box.text != GetParam().waitText) return;
        release();
        f.launcher.finish();
    };
    GetParam().run(m, f.services);
    EXPECT_EQ("meet at noon\r\n", taken());
    EXPECT_FALSE(fileExists(mix.file("tmsg.txt")));
}

TEST_P(ExitWait, EndingAnywayTellsThatTheMessageMayNotHaveGone) {
    f.prompter.expectAll(
        {waitBox(), msg(kMayNotHaveGoneText, kProgramTitle, Buttons::Ok, Icon::Critical)});
    GetParam().run(m, f.services);
    EXPECT_FALSE(fileExists(mix.file("tmsg.txt")));
    f.prompter.atBox = [](const Box&) {};  // the late failure, if anyone is left to see it
    f.prompter.expect(test::unbiddenBox(
        msg("The Mixminion client did not take the message.\r\n\r\n"
            "Mixminion version 0.0.8alpha3\r\n"
            "This software is for testing purposes only.  Anonymity is not guaranteed.\r\n"
            "Dec 21 01:00:00.000 +0000 [ERROR] Can't read message file " +
                mix.file("tmsg.txt") + "\r\n\r\nThe client ended with exit status 1." +
                "\r\n\r\nThe message is back in the form.",
            kProgramTitle, Buttons::Ok, Icon::Critical)));
    release();
    f.launcher.finish();
    EXPECT_EQ("(nothing)", taken());
}

INSTANTIATE_TEST_SUITE_P(Commands, ExitWait, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& p) {
                             return std::string(p.param.name) == "Exit" ? "Exit" : "KillTempFile";
                         });

// A run that fails while Exit waits gives the message back, as ever, and Velk stays with it.
TEST(ExitWaitFails, AFailedRunKeepsTheProgramAndItsFiles) {
    test::StandInRun run("late fail-loudly");
    run.model.msg_body = "kept";
    std::ofstream(run.mix.file("tmsg.txt")) << "kept\r\n";
    bool heard = false;
    ASSERT_TRUE(run.fakes.launcher
                    .watch(clientProgram(run.mix.path()) + " send", run.mix.path(),
                           [&](const ClientRun&) { heard = true; })
                    .ok);
    run.fakes.prompter.atBox = [&](const Box&) {
        std::ofstream(run.mix.file("release")) << "";
        run.fakes.launcher.finish();
    };
    EXPECT_FALSE(exitProgram(run.model, run.fakes.services));
    EXPECT_TRUE(heard);
    EXPECT_EQ(0, run.model.exiting);
    EXPECT_TRUE(fileExists(run.mix.file("tmsg.txt")));
}

// At the session's end nobody answers a box: the wait is bounded, and then Velk goes on.
TEST(ExitWaitLeaving, TheSessionsEndWaitsABoundedTimeWithoutABox) {
    test::StandInRun run("hang");
    ASSERT_TRUE(
        run.fakes.launcher.watch(clientProgram(run.mix.path()) + " send", run.mix.path(), nullptr)
            .ok);
    run.model.leaving = true;
    EXPECT_TRUE(exitProgram(run.model, run.fakes.services));
    EXPECT_EQ(1, run.model.exiting);
    EXPECT_TRUE(run.fakes.prompter.shown.empty());
}

}  // namespace
}  // namespace velk
