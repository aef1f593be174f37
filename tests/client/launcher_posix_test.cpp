// The terminal emulator that a window with focus opens on a Linux desktop.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "client/commandline.h"
#include "client/commands.h"
#include "client/reading.h"
#include "client/reallaunch.h"
#include "core/files.h"

namespace velk {
namespace {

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
                             "cd /\n"  // a terminal may start its command anywhere
                             "exec \"$@\"\n",
                         error);
        ::chmod(term.c_str(), 0700);
        save("PATH", bin + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : ""));
        save("DISPLAY", ":99");
        launcher = makeSystemLauncher(true);
    }
    ~WithTerminal() override {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    void save(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(WithTerminal, NormalWindowRunsInTheTerminalInTheRightFolder) {
    std::string text = capture(inspectQueueLines(), "inspect-queue");

    EXPECT_TRUE(fileExists(dir.file("terminal-used")));
    EXPECT_EQ(fieldReading(text), std::vector<std::string>{"(No packets in queue)"});
    std::vector<test::Invocation> calls = test::readInvocations(mmdir);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].cwd, mmdir);
}

TEST_F(WithTerminal, HiddenNeverUsesTheTerminal) {
    ASSERT_TRUE(
        launcher->launch(clientProgram(mmdir) + " flush", dir.path(), WindowStyle::Hidden).ok);
    test::waitForCall(mmdir, "flush");
    EXPECT_FALSE(fileExists(dir.file("terminal-used")));
}

}  // namespace
}  // namespace velk
