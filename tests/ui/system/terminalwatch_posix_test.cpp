// A run meant to be seen runs in the desktop's terminal emulator and is watched all the same:
// the terminal is handed only the path of a private script, whatever the emulator does with
// its command line; what the client prints reaches Velk as well as the screen, the client
// keeps the terminal as its input, and a run judged failed keeps the terminal open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QProcess>
#include <filesystem>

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

class InTerminal : public ::testing::TestWithParam<Case> {
  protected:
    // The terminal ends with the case: the launcher lets a program still running outlive it.
    void TearDown() override {
        for (QProcess* process : launcher.running()) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    void SetUp() override {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(mix);
        ::mkdir(runtime.c_str(), 0700);
        const Terminal kind = GetParam().terminal;
        const std::string run = "\"$@\" <" + dir.file("keys") + " >" + dir.file("screen") +
                                " 2>&1; echo $? >" + dir.file("closed");
        const std::string how = kind == Terminal::Refuses    ? "echo 'mangled quoting' >&2; exit 1"
                                : kind == Terminal::Reparses ? "eval \"set -- $2\"; " + run
                                : kind == Terminal::Server   ? "shift; (" + run + ") & exit 0"
                                                             : "shift; " + run;
        // It notes what it was handed, and how its script and folder were kept, before running.
        write(bin + "/x-terminal-emulator",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" >" + dir.file("handed") +
                  "\nstat -c %a \"$2\" \"${2%/*}\" >" + dir.file("modes") + " 2>&1\n" + how + "\n");
        write(dir.file("keys"), "secret\n");
        write(mix + "/client", std::string("#!/bin/sh\n") + GetParam().client + "\n");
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

    test::TempDir dir;
    const std::string bin = dir.file("bin");
    const std::string mix = dir.file("Mix Folder");
    const std::string runtime = dir.file("runtime");
    test::EnvironmentOverride pathVariable{"PATH", bin + ":/usr/bin:/bin"};
    test::EnvironmentOverride display{"DISPLAY", ":99"};
    test::EnvironmentOverride runtimeDir{"XDG_RUNTIME_DIR", runtime};
    WatchingLauncher launcher{makeSystemLauncher(true)};
};

TEST_P(InTerminal, TheRunIsWatchedThroughItsPrivateScript) {
    const Case& c = GetParam();
    auto ended = std::make_shared<RunSignal>();
    const LaunchResult started =
        launcher.watchShown(quoteArg(mix + "/client") + " a \"b c\"", mix, nullptr, ended);
    ASSERT_TRUE(started.ok) << started.error;
    EXPECT_FALSE(started.unseen);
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

}  // namespace
}  // namespace velk::ui
