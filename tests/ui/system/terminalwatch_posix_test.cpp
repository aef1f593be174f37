// A run meant to be seen runs in the desktop's terminal emulator and is watched all the same:
// the terminal is handed only the path of a private script, whatever the emulator does with
// its command line; what the client prints reaches Velk as well as the screen, the client
// keeps the terminal as its input, and a run judged failed keeps the terminal open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "client/commandline.h"
#include "client/launcher.h"
#include "core/files.h"
#include "support/environment.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "ui/system/watchinglauncher.h"

namespace velk::ui {
namespace {

// How the stand-in terminal takes what follows -e.
enum class Terminal {
    Passes,    // every word is the command, as xterm takes it
    Reparses,  // one word, split again by shell rules, as sakura takes it
    Refuses,   // never runs anything: "mangled quoting"
    Server,    // ends at once and leaves the command to a server, which starts it a moment later
    Delayed,   // such a server, which starts it once the file "go" is there
};

struct Case {
    const char* name;
    Terminal terminal;
    const char* client;  // the client's script
    RunEnd end;
    int status;
    const char* printed;  // what reaches Velk and the screen, one line
    bool keptOpen;        // the terminal asks for Enter
};

const Case kCases[] = {
    {"taken", Terminal::Passes, "echo 'Directory updated'", RunEnd::Exited, 0,
     "Directory updated\n", false},
    {"words_reparsed", Terminal::Reparses, "printf '%s|' \"$@\"", RunEnd::Exited, 0, "a|b c|",
     false},
    {"taken_by_a_server", Terminal::Server, "echo 'Directory updated'", RunEnd::Exited, 0,
     "Directory updated\n", false},
    {"error_with_exit_0", Terminal::Reparses, "echo 'ERROR: Invalid path' >&2", RunEnd::Exited, 0,
     "ERROR: Invalid path\n", true},
    {"exit_3", Terminal::Passes, "echo 'last words'; exit 3", RunEnd::Exited, 3, "last words\n",
     true},
    {"passphrase_from_the_terminal", Terminal::Passes, "read p; echo \"got $p\"", RunEnd::Exited, 0,
     "got secret\n", false},
    {"never_started", Terminal::Refuses, "echo 'never'", RunEnd::NeverStarted, -1,
     "mangled quoting\n", false},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A stand-in terminal of one kind on PATH, and the client it runs.
class TerminalFixture {
  protected:
    // The terminal ends with the case: the launcher lets a program still running outlive it.
    void endTerminals() {
        for (QProcess* process : launcher.running()) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    void setUpTerminal(Terminal kind, const std::string& client) {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(mix);
        ::mkdir(runtime.c_str(), 0700);
        const std::string run = "\"$@\" <" + dir.file("keys") + " >" + dir.file("screen") +
                                " 2>&1; echo $? >" + dir.file("closed");
        const std::string how = kind == Terminal::Refuses    ? "echo 'mangled quoting' >&2; exit 1"
                                : kind == Terminal::Reparses ? "eval \"set -- $2\"; " + run
                                : kind == Terminal::Server   ? "shift; (" + run + ") & exit 0"
                                : kind == Terminal::Delayed
                                    ? "shift; (while [ ! -e " + dir.file("go") +
                                          " ]; do sleep 0.02; done; " + run + ") & exit 0"
                                    : "shift; " + run;
        // It notes what it was handed, and how its script and folder were kept, before running.
        write(bin + "/x-terminal-emulator",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" >" + dir.file("handed") +
                  "\nstat -c %a \"$2\" \"${2%/*}\" >" + dir.file("modes") + " 2>&1\n" + how + "\n");
        write(dir.file("keys"), "secret\n");
        write(mix + "/client", "#!/bin/sh\n" + client + "\n");
        // Long enough for the server, short for a case that waits for it to pass.
        launcher.setStartGrace(kind == Terminal::Server ? 10000 : 200);
    }
    void write(const std::string& path, const std::string& text) {
        std::string error;
        ASSERT_TRUE(writePrivateFile(path, text, error)) << error;
        ::chmod(path.c_str(), 0700);
    }
    std::string read(const std::string& path) {
        std::string text, error;
        readFile(path, text, error);
        return text;
    }
    // Starts the client in the terminal, watched.
    std::shared_ptr<RunSignal> start() {
        auto ended = std::make_shared<RunSignal>();
        const LaunchResult started =
            launcher.watchShown(quoteArg(mix + "/client") + " a \"b c\"", mix, nullptr, ended);
        EXPECT_TRUE(started.ok) << started.error;
        EXPECT_FALSE(started.unseen);
        return ended;
    }

    test::TempDir dir;
    const std::string bin = dir.file("bin");
    const std::string mix = dir.file("Mix Folder");
    const std::string runtime = dir.file("runtime");
    test::EnvironmentOverride pathVariable{"PATH", bin + ":/usr/bin:/bin"};
    test::EnvironmentOverride display{"DISPLAY", ":99"};
    test::EnvironmentOverride runtimeDir{"XDG_RUNTIME_DIR", runtime};
    WatchingLauncher launcher{makeSystemLauncher(true)};
};

class InTerminal : public ::testing::TestWithParam<Case>, protected TerminalFixture {
  protected:
    void TearDown() override { endTerminals(); }
    void SetUp() override { setUpTerminal(GetParam().terminal, GetParam().client); }
};

TEST_P(InTerminal, TheRunIsWatchedThroughItsPrivateScript) {
    const Case& c = GetParam();
    const std::shared_ptr<RunSignal> ended = start();
    ASSERT_TRUE(test::waitFor([&] {
        QApplication::processEvents();
        return ended->ended;
    }));
    EXPECT_EQ(c.end, ended->run.end);
    EXPECT_EQ(c.status, ended->run.exitCode);
    std::string line = c.printed;
    if (line.back() == '\n') line.pop_back();
    EXPECT_EQ(std::vector<std::string>{line}, ended->run.lastLines);

    const std::string handed = read(dir.file("handed"));
    const std::string script = handed.substr(3, handed.size() - 4);
    EXPECT_EQ("-e\n" + script + "\n", handed);
    EXPECT_EQ(runtime, std::filesystem::path(script).parent_path().parent_path().string());
    EXPECT_EQ("700\n700\n", read(dir.file("modes")));
    // Gone once the run is over (never started: the terminal cannot come back to it).
    EXPECT_TRUE(std::filesystem::is_empty(runtime));

    if (c.end == RunEnd::NeverStarted) return;
    ASSERT_TRUE(test::waitFor([&] { return fileExists(dir.file("closed")); }));
    const std::string screen = read(dir.file("screen"));
    EXPECT_EQ(0u, screen.find(c.printed)) << screen;
    EXPECT_EQ(c.keptOpen, screen.find("Press Enter to close this window.") != std::string::npos)
        << screen;
}

INSTANTIATE_TEST_SUITE_P(Runs, InTerminal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             return std::string(row.param.name);
                         });

// Exit waits for a client in the terminal as for a hidden one: its signal is the run under way
// from its start, and the session's end, which has no event loop, waits for it all the same,
// reading what it prints however much that is.
class UnderWayInTerminal : public ::testing::TestWithParam<Terminal>, protected TerminalFixture {
  protected:
    void TearDown() override { endTerminals(); }
};

TEST_P(UnderWayInTerminal, TheSessionsEndWaitsForItWithoutTheEventLoop) {
    // More than a pipe holds, once the test lets it go on.
    setUpTerminal(GetParam(), "while [ ! -e " + dir.file("go") +
                                  " ]; do sleep 0.02; done\n"
                                  "i=0; while [ $i -lt 300 ]; do printf '%01000d\\n' 0; "
                                  "i=$((i+1)); done\necho 'last words'");
    const std::shared_ptr<RunSignal> ended = start();
    EXPECT_EQ(launcher.runUnderWay(), ended);
    EXPECT_FALSE(launcher.awaitRuns(std::chrono::milliseconds(300)));
    write(dir.file("go"), "");

    EXPECT_TRUE(launcher.awaitRuns(std::chrono::seconds(20)));

    ASSERT_TRUE(ended->ended);
    EXPECT_EQ(RunEnd::Exited, ended->run.end);
    EXPECT_EQ(0, ended->run.exitCode);
    ASSERT_FALSE(ended->run.lastLines.empty());
    EXPECT_EQ("last words", ended->run.lastLines.back());
    EXPECT_EQ(launcher.runUnderWay(), nullptr);
}

// Ended from Velk, the client goes with everything in its terminal.
TEST_P(UnderWayInTerminal, EndingTheRunEndsTheClient) {
    setUpTerminal(GetParam(), "echo $$ >" + dir.file("client-pid") + "; sleep 600");
    const std::shared_ptr<RunSignal> ended = start();
    long pid = 0;
    ASSERT_TRUE(test::waitFor([&] {
        QApplication::processEvents();
        std::ifstream(dir.file("client-pid")) >> pid;
        return pid > 0;
    }));

    EXPECT_TRUE(launcher.endRun(*ended));

    EXPECT_TRUE(ended->ended);
    EXPECT_EQ(RunEnd::Killed, ended->run.end);
    EXPECT_TRUE(test::waitFor([&] { return test::processEnded(pid); }));
    EXPECT_EQ(launcher.runUnderWay(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Terminals, UnderWayInTerminal,
                         ::testing::Values(Terminal::Passes, Terminal::Server),
                         [](const ::testing::TestParamInfo<Terminal>& row) {
                             return std::string(row.param == Terminal::Passes ? "Passes"
                                                                              : "Server");
                         });

// Velk ends before a terminal server has started the script: the script goes with the launcher,
// and the client never runs.
TEST(ScriptNotRunYet, GoesWithTheLauncher) {
    struct Fixture : TerminalFixture {
        void run() {
            setUpTerminal(Terminal::Delayed, "echo ran >" + dir.file("client-ran"));
            {
                WatchingLauncher leaving{makeSystemLauncher(true)};
                ASSERT_TRUE(leaving.watchShown(quoteArg(mix + "/client"), mix, nullptr).ok);
                ASSERT_TRUE(test::waitFor([&] {
                    QApplication::processEvents();
                    return !read(dir.file("modes")).empty();
                }));
            }
            EXPECT_TRUE(std::filesystem::is_empty(runtime));
            write(dir.file("go"), "");
            ASSERT_TRUE(test::waitFor([&] { return fileExists(dir.file("closed")); }));
            EXPECT_FALSE(fileExists(dir.file("client-ran")));
        }
    } fixture;
    fixture.run();
}

}  // namespace
}  // namespace velk::ui
