// A watched run under QProcess gets its folder and words byte for byte, as the system launcher
// gives them, also where they are not UTF-8: a Mixminion folder named in another encoding
// (Latin-1 from an old system) passes the folder check, so every run there has to work.
#include <gtest/gtest.h>

#include <QApplication>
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

}  // namespace
}  // namespace velk::ui
