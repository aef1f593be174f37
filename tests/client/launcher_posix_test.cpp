// The terminal emulator that a window with focus opens on a Linux desktop.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "client/batchquote.h"
#include "client/commandline.h"
#include "client/commands.h"
#include "client/reading.h"
#include "client/reallaunch.h"
#include "core/files.h"
#include "support/usermask_posix.h"

namespace velk {
namespace {

using RealLaunchPosix = test::RealLaunch;

// Puts a stand-in terminal emulator first on PATH and a display in place for one test.
class WithTerminal : public test::RealCapture {
  protected:
    WithTerminal() {
        const std::string bin = dir.file("bin");
        std::filesystem::create_directory(bin);
        const std::string term = bin + "/x-terminal-emulator";
        std::string error;
        writePrivateFile(term,
                         "#!/bin/sh\n"
                         "echo \"$@\" >\"" +
                             dir.file("terminal-used") +
                             "\"\n"
                             "[ \"$1\" = -e ] && shift\n"
                             // A terminal server starts its command anywhere, with the
                             // session's own mask.
                             "cd /\n"
                             "umask 022\n"
                             "exec \"$@\"\n",
                         error);
        ::chmod(term.c_str(), 0700);
        save("PATH", bin + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : ""));
        save("DISPLAY", ":99");
        ::mkdir(runtime.c_str(), 0700);
        save("XDG_RUNTIME_DIR", runtime);
        launcher = makeSystemLauncher(true);
    }
    // Where the terminal's scripts are made.
    const std::string runtime = dir.file("runtime");
    ~WithTerminal() override {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    // The old value is copied into a string before setenv runs, since setenv may invalidate the
    // pointer that getenv returned.
    void save(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // A nullopt value marks a variable that did not exist before the test.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The batch is watched, so it runs hidden: its end closes the wait prompt.
TEST_F(WithTerminal, TheBatchRunsUnseenInTheRightFolder) {
    std::string text = capture(inspectQueueLines(), "inspect-queue");

    EXPECT_FALSE(fileExists(dir.file("terminal-used")));
    EXPECT_EQ(fieldReading(text), std::vector<std::string>{"(No packets in queue)"});
    std::vector<test::Invocation> calls = test::readInvocations(mmdir);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].cwd, mmdir);
}

TEST_F(WithTerminal, HiddenNeverUsesTheTerminal) {
    ASSERT_TRUE(
        launcher->launch(clientProgram(mmdir) + " flush", dir.path(), WindowStyle::Hidden).ok);
    // The absence of terminal-used proves something only after the client is known to have run;
    // checked at once, it could pass merely because nothing had started yet.
    test::waitForCall(mmdir, "flush");
    EXPECT_FALSE(fileExists(dir.file("terminal-used")));
}

// Writes a program into `folder` that notes the umask it was started with in mask.<its word>.
void writeMaskShower(const std::string& folder) {
    std::string error;
    const std::string path = folder + "/showmask";
    ASSERT_TRUE(writePrivateFile(path, "#!/bin/sh\numask >\"${0%/*}/mask.$1\"\n", error));
    ::chmod(path.c_str(), 0700);
}

// What the client writes (its SURB files, its output) is the user's alone.
void expectOwnerOnlyMask(Launcher& launcher, const std::string& mmdir, const std::string& tag) {
    // The usual mask of 022 is in force here, so a program that merely inherited it would note
    // 0022 and fail the comparison below.
    test::UsermaskOverride usual(022);
    writeMaskShower(mmdir);
    const std::string program = mmdir + "/showmask";
    std::string error;
    // The batch file covers the third way of starting a program: its single command runs the same
    // script with the word for the -batch note.
    ASSERT_TRUE(writePrivateFile(mmdir + "/" + kBatchFile,
                                 *batchQuote(program) + " " + tag + "-batch\r\nexit\r\n", error));
    // Each style gets its own word, so the runs write separate notes and can't hide one another's
    // result. With the tag "terminal" the files are mask.terminal-hidden and mask.terminal-shown.
    for (WindowStyle style : {WindowStyle::Hidden, WindowStyle::NormalFocus}) {
        const std::string word = tag + (style == WindowStyle::Hidden ? "-hidden" : "-shown");
        ASSERT_TRUE(launcher.launch(quoteArg(program) + " " + word, mmdir, style).ok);
    }
    // The batch file is named without a folder, so it has to be found through the working folder,
    // mmdir.
    ASSERT_TRUE(launcher.launch(kBatchFile, mmdir, WindowStyle::NormalFocus).ok);
    for (const char* kind : {"-hidden", "-shown", "-batch"}) {
        const std::string seen = mmdir + "/mask." + tag + kind;
        SCOPED_TRACE(seen);
        // The shell creates the file for the redirection before umask prints into it. Waiting for
        // the line end, not just for the file, keeps the check from reading it while still empty.
        ASSERT_TRUE(test::waitFor([&] {
            std::string text, why;
            return readFile(seen, text, why) && text.find('\n') != std::string::npos;
        }));
        std::string text;
        readFile(seen, text, error);
        // 0077 removes every permission of group and others from newly created files.
        EXPECT_EQ("0077\n", text);
    }
}

TEST_F(WithTerminal, ProgramsStartWithAnOwnerOnlyMask) {
    expectOwnerOnlyMask(*launcher, mmdir, "terminal");
    // Without this the test could pass with every run started directly, and the terminal's path
    // would go unchecked.
    EXPECT_TRUE(fileExists(dir.file("terminal-used")));
}

TEST_F(RealLaunchPosix, ProgramsStartWithAnOwnerOnlyMask) {
    expectOwnerOnlyMask(*launcher, mmdir, "direct");
}

// A terminal that notes what the program in it printed, and when it has closed. One that
// `reparses` takes only the word after -e and splits it again, as sakura does.
void noteTerminalOutput(const std::string& bin, const std::string& folder, bool reparses) {
    std::string error;
    const std::string term = bin + "/x-terminal-emulator";
    ASSERT_TRUE(
        writePrivateFile(term,
                         std::string("#!/bin/sh\n") +
                             (reparses ? "eval \"set -- $2\"\n" : "[ \"$1\" = -e ] && shift\n") +
                             "\"$@\" >\"" + folder +
                             "/terminal-out\" 2>&1 </dev/null\n"
                             "echo closed >\"" +
                             folder + "/terminal-closed\"\n",
                         error));
    ::chmod(term.c_str(), 0700);
}

TEST_F(WithTerminal, AFailedRunKeepsTheTerminalOpenUntilEnter) {
    std::string error;
    const std::string program = mmdir + "/ends";
    ASSERT_TRUE(writePrivateFile(program, "#!/bin/sh\necho \"last words\"\nexit $1\n", error));
    ::chmod(program.c_str(), 0700);
    for (const auto& [status, reparses] : {std::pair{"0", false}, std::pair{"3", false},
                                           std::pair{"0", true}, std::pair{"3", true}}) {
        SCOPED_TRACE(std::string(status) + (reparses ? " reparsed" : ""));
        noteTerminalOutput(dir.file("bin"), dir.path(), reparses);
        std::filesystem::remove(dir.file("terminal-closed"));
        ASSERT_TRUE(
            launcher->launch(quoteArg(program) + " " + status, mmdir, WindowStyle::NormalFocus).ok);
        ASSERT_TRUE(test::waitFor([&] { return fileExists(dir.file("terminal-closed")); }));
        std::string out;
        readFile(dir.file("terminal-out"), out, error);
        EXPECT_EQ(out, std::string(status) == "0"
                           ? "last words\n"
                           : "last words\n\nIt ended with exit status 3.\nPress Enter to close "
                             "this window.");
    }
}

// The terminal's script holds the command line, the subject and the address among it: it does
// not stay behind once the launcher is gone, whether the terminal ran it or ended without
// running it (one that cannot take its command line).
TEST_F(WithTerminal, TheTerminalsScriptGoesWithTheLauncher) {
    std::string error;
    const std::string program = mmdir + "/ends";
    ASSERT_TRUE(writePrivateFile(program, "#!/bin/sh\necho \"last words\"\n", error));
    ::chmod(program.c_str(), 0700);
    for (const bool runs : {true, false}) {
        SCOPED_TRACE(runs ? "run" : "never run");
        noteTerminalOutput(dir.file("bin"), dir.path(), false);
        if (!runs) {
            const std::string term = dir.file("bin") + "/x-terminal-emulator";
            ASSERT_TRUE(writePrivateFile(
                term, "#!/bin/sh\necho closed >\"" + dir.file("terminal-closed") + "\"\nexit 1\n",
                error));
            ::chmod(term.c_str(), 0700);
        }
        std::filesystem::remove(dir.file("terminal-closed"));
        launcher = makeSystemLauncher(true);
        ASSERT_TRUE(launcher->launch(quoteArg(program), mmdir, WindowStyle::NormalFocus).ok);
        ASSERT_TRUE(test::waitFor([&] { return fileExists(dir.file("terminal-closed")); }));
        launcher.reset();
        EXPECT_TRUE(std::filesystem::is_empty(runtime));
    }
}

TEST_F(WithTerminal, AMissingProgramIsRefusedBeforeAnyTerminalOpens) {
    const LaunchResult result =
        launcher->launch(quoteArg(mmdir + "/missing") + " send", mmdir, WindowStyle::NormalFocus);
    EXPECT_FALSE(result.ok);
    // The error names the program and the system's reason. Had a terminal been started first, its
    // own successful start could have hidden that the program was missing.
    EXPECT_EQ(result.error, mmdir + "/missing: " + std::strerror(ENOENT));
    EXPECT_FALSE(fileExists(dir.file("terminal-used")));
}

// A desktop with no terminal emulator runs the client directly, and says the run went unseen;
// hidden runs and runs in a terminal say nothing of the kind.
TEST_F(RealLaunchPosix, AShownRunWithNoTerminalOnTheDesktopIsMarkedUnseen) {
    // PATH will hold only this empty folder, so no emulator can be found under any name. The
    // client is given by its full path and needs no search.
    const std::string bin = dir.file("emptybin");
    std::filesystem::create_directory(bin);
    const char* oldPath = std::getenv("PATH");
    const char* oldDisplay = std::getenv("DISPLAY");
    // Both values are copied before the setenv calls; afterwards the old pointers may no longer be
    // read, and oldDisplay is only compared with null.
    const std::string savedPath = oldPath ? oldPath : "";
    const std::string savedDisplay = oldDisplay ? oldDisplay : "";
    ::setenv("PATH", bin.c_str(), 1);
    ::setenv("DISPLAY", ":99", 1);
    // The launcher is made with the emptied PATH and the display already set, so what is lacking
    // is a terminal, not a desktop.
    auto withTerminals = makeSystemLauncher(true);
    const std::string client = quoteArg(mmdir + "/" + kClientExe);
    const LaunchResult shown =
        withTerminals->launch(client + " send", mmdir, WindowStyle::NormalFocus);
    const LaunchResult hidden = withTerminals->launch(client + " send", mmdir, WindowStyle::Hidden);
    ::setenv("PATH", savedPath.c_str(), 1);
    // The environment is put back before the first expectation, so the later checks already run
    // under the old values.
    if (oldDisplay)
        ::setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    EXPECT_TRUE(shown.ok) << shown.error;
    EXPECT_TRUE(shown.unseen);
    EXPECT_TRUE(hidden.ok) << hidden.error;
    EXPECT_FALSE(hidden.unseen);
}

TEST_F(WithTerminal, ARunInATerminalIsNotMarkedUnseen) {
    // The counterpart of the shown run above: the same client and style, but with an emulator on
    // PATH.
    const LaunchResult result = launcher->launch(quoteArg(mmdir + "/" + kClientExe) + " send",
                                                 mmdir, WindowStyle::NormalFocus);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(result.unseen);
}

}  // namespace
}  // namespace velk
