// A second copy over the same settings folder stands back; a lock left by a crash does not.
#include "ui/singlecopy.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSysInfo>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/fakes.h"

namespace velk::ui {
namespace {

namespace fs = std::filesystem;

// Checks that lockSettingsFolder lets one holder at a time into a settings folder, looking at the
// returned lock and at the files on disk. A first call yields a lock that is asked directly
// whether it is held; a second call while it lives must give null after a box that names the
// folder. The lock's life is the life of that pointer, so a test ends a copy by resetting it.
// Names are listed in sorted order to allow comparison with a fixed list.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SingleCopy : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::string folder = dir.path() + "/";
    std::string lockPath = folder + kLockName;
    test::ScriptedPrompter prompter;
};

TEST_F(SingleCopy, ASecondCopyIsToldAndTouchesNothing) {
    auto first = lockSettingsFolder(folder, prompter);
    // The pointer is tested first, so isLocked() is not called on null.
    ASSERT_TRUE(first && first->isLocked());
    std::ofstream(folder + "velk.ini") << "first copy's settings";

    // Queued ahead of the call, which shows the box before it returns null.
    prompter.expect(
        test::msg(alreadyRunningText(folder), kProgramTitle, Buttons::Ok, Icon::Information));
    EXPECT_EQ(nullptr, lockSettingsFolder(folder, prompter));
    EXPECT_EQ((std::vector<std::string>{"velk.ini", kLockName}), namesIn(dir.path()));

    first.reset();  // File | Exit of the first copy
    EXPECT_TRUE(lockSettingsFolder(folder, prompter));
}

TEST_F(SingleCopy, ALongRunningCopyKeepsItsLock) {
    auto first = lockSettingsFolder(folder, prompter);
    ASSERT_TRUE(first);
    // Only the file's time is moved back; the owning process is this one and still runs, so the
    // lock must hold.
    fs::last_write_time(lockPath, fs::file_time_type::clock::now() - std::chrono::hours(5));
    prompter.expect(
        test::msg(alreadyRunningText(folder), kProgramTitle, Buttons::Ok, Icon::Information));
    EXPECT_EQ(nullptr, lockSettingsFolder(folder, prompter));
}

TEST_F(SingleCopy, ALockLeftByACrashedCopyIsTakenOver) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Reaps the child, so that its id no longer belongs to any process when it is written into the
    // lock file.
    waitpid(child, nullptr, 0);
    // The lock file as a copy that ended without removing it leaves it: its owner is gone.
    std::ofstream(lockPath) << child << "\n"
                            << QCoreApplication::applicationName().toStdString() << "\n"
                            << QSysInfo::machineHostName().toStdString() << "\n";
    auto lock = lockSettingsFolder(folder, prompter);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->isLocked());
}

}  // namespace
}  // namespace velk::ui
