// A watched run under QProcess gets its folder and words byte for byte, as the system launcher
// gives them, also where they are not UTF-8: a Mixminion folder named in another encoding
// (Latin-1 from an old system) passes the folder check, so every run there has to work.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "client/commandline.h"
#include "client/launcher.h"
#include "core/files.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "ui/system/watchinglauncher.h"

namespace velk::ui {
namespace {

// "M" e-acute "x" in Latin-1: not UTF-8.
const std::string kLatin1 = "M\xe9x";

class WatchedBytes : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(makeFolder(mix, error)) << error;
        test::installFakeClient(mix);
    }
    // Runs the command line in `mix` and waits for its end.
    ClientRun run(const std::string& commandLine) {
        auto ended = std::make_shared<RunSignal>();
        const LaunchResult started = launcher.watch(commandLine, mix, nullptr, ended);
        EXPECT_TRUE(started.ok) << started.error;
        if (!started.ok) return {};
        EXPECT_TRUE(test::waitFor([&] {
            QApplication::processEvents();
            return ended->ended;
        }));
        return ended->run;
    }

    test::TempDir dir;
    const std::string mix = dir.file(kLatin1 + " folder");
    WatchingLauncher launcher{makeSystemLauncher(false)};
    std::string error;
};

TEST_F(WatchedBytes, TheClientGetsItsFolderAndWordsAsTheyAre) {
    // Words the rebuilding of them must not take apart either.
    const std::vector<std::string> words = {
        "send", "-i",   inFolder(mix, "tmsg.txt"), "caf\xe9 %s \\ \"q\" 'a' $HOME `id`", "end\n\n",
        "\xff", "plain"};
    std::string commandLine = clientProgram(mix);
    for (const std::string& word : words) commandLine += " " + quoteArg(word);
    const ClientRun ended = run(commandLine);
    EXPECT_EQ(RunEnd::Exited, ended.end);
    EXPECT_EQ(0, ended.exitCode) << ended.failureLine;
    const std::vector<test::Invocation> calls = test::readInvocations(mix);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(mix, calls[0].cwd);
    EXPECT_EQ(words, calls[0].args);
}

TEST_F(WatchedBytes, ABatchJobRunsTheClientInSuchAFolder) {
    std::ofstream(inFolder(mix, "r\xe9ply.srb"), std::ios::binary) << "a reply block";
    std::ofstream(inFolder(mix, "dolist.bat"), std::ios::binary)
        << "mixminion inspect-surbs '" << inFolder(mix, "r\xe9ply.srb") << "' >>tempfile.tmp\r\n"
        << "exit\r\n";
    const ClientRun ended = run("dolist.bat");
    EXPECT_EQ(0, ended.exitCode) << ended.failureLine;
    const std::vector<test::Invocation> calls = test::readInvocations(mix);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(mix, calls[0].cwd);
    EXPECT_EQ((std::vector<std::string>{"inspect-surbs", inFolder(mix, "r\xe9ply.srb")}),
              calls[0].args);
}

// The client's runs are the ones Exit waits for, and a batch that hangs is ended with the
// client it started, not only the interpreter.
class ClientRuns : public ::testing::Test {
  protected:
    void SetUp() override {
        test::installFakeClient(mix.path());
        std::ofstream(mix.file("mode.txt")) << "hang\n";
        std::ofstream(mix.file("dolist.bat"), std::ios::binary)
            << "mixminion update-servers\r\nexit\r\n";
    }
    // The hung client's process, once it is there.
    long hungClient() {
        long pid = 0;
        // The file is there a moment before the id is in it.
        EXPECT_TRUE(test::waitFor([&] {
            std::ifstream(mix.file("hanging")) >> pid;
            return pid > 0;
        }));
        return pid;
    }

    test::TempDir mix;
    WatchingLauncher launcher{makeSystemLauncher(false)};
};

TEST_F(ClientRuns, EndingAHungBatchEndsTheClientItStarted) {
    auto end = std::make_shared<RunSignal>();
    const LaunchResult started = launcher.watch("dolist.bat", mix.path(), nullptr, end);
    ASSERT_TRUE(started.ok) << started.error;
    EXPECT_TRUE(started.watched);
    const long client = hungClient();
    ASSERT_GT(client, 0);
    EXPECT_EQ(launcher.runUnderWay(), end);
    EXPECT_FALSE(launcher.awaitRuns(std::chrono::milliseconds(100)));

    EXPECT_TRUE(launcher.endRun(*end));

    EXPECT_TRUE(end->ended);
    EXPECT_EQ(end->run.end, RunEnd::Killed);
    EXPECT_TRUE(test::waitFor([&] { return test::processEnded(client); }));
    EXPECT_EQ(launcher.runUnderWay(), nullptr);
}

TEST_F(ClientRuns, ExitWaitsForTheClientAloneAndHearsEachEnd) {
    std::ofstream(mix.file("mode.txt")) << "\n";
    // An opener is no run of the client.
    ASSERT_TRUE(
        launcher.launchWatched("/bin/sleep 5", mix.path(), WindowStyle::Hidden, nullptr).ok);
    EXPECT_EQ(launcher.runUnderWay(), nullptr);
    RunSignal heard;
    const LaunchResult started =
        launcher.watch(quoteArg(clientProgram(mix.path())) + " flush", mix.path(),
                       [&](const ClientRun& run) { heard.raise(run); });
    ASSERT_TRUE(started.ok) << started.error;
    const std::shared_ptr<RunSignal> run = launcher.runUnderWay();
    ASSERT_NE(run, nullptr);

    EXPECT_TRUE(launcher.awaitRuns(std::chrono::seconds(20)));

    EXPECT_TRUE(run->ended);
    EXPECT_TRUE(heard.ended);
    EXPECT_EQ(run->run.exitCode, 0) << run->run.failureLine;
    EXPECT_EQ(launcher.runUnderWay(), nullptr);
    // Ended before the launcher goes, which lets a program still running outlive it.
    for (QProcess* process : launcher.running()) {
        process->kill();
        process->waitForFinished(5000);
    }
}

// The session's end has no event loop: what a loud client prints is read while it is waited
// for, or the client would wait on its full pipe until the bound.
TEST_F(ClientRuns, TheSessionsEndReadsALoudClientToItsEnd) {
    const std::string loud = mix.file("loud");
    std::ofstream(loud) << "#!/bin/sh\ni=0; while [ $i -lt 300 ]; do printf '%01000d\\n' 0; "
                           "i=$((i+1)); done\necho 'last words'\n";
    std::filesystem::permissions(loud, std::filesystem::perms::owner_all);
    auto end = std::make_shared<RunSignal>();
    ASSERT_TRUE(launcher.watch(quoteArg(loud), mix.path(), nullptr, end).ok);

    EXPECT_TRUE(launcher.awaitRuns(std::chrono::seconds(20)));

    ASSERT_TRUE(end->ended);
    EXPECT_EQ(0, end->run.exitCode);
    ASSERT_FALSE(end->run.lastLines.empty());
    EXPECT_EQ("last words", end->run.lastLines.back());
}

}  // namespace
}  // namespace velk::ui
