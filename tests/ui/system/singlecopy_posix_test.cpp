// A second copy over the same settings folder stands back; a lock left by a crash does not. The
// lock file is the user's own and never a link's target.
#include "ui/system/singlecopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSysInfo>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/fakes.h"

namespace velk::ui {
namespace {

namespace fs = std::filesystem;

// Takes the lock on a temporary settings folder and checks who may hold it, what the lock file
// looks like and what happens to something already lying under its name. A second copy is played
// by a second lockSettingsFolder call in the same process while the first lock is still held. The
// lock lasts as long as the returned pointer, so tests keep it in a variable and reset it to act
// out a copy that exits.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order, so they are sorted to be compared.
    std::sort(names.begin(), names.end());
    return names;
}

class SingleCopy : public ::testing::Test {
  protected:
    test::TempDir dir;
    // The closing slash matters: file names are appended to this string directly.
    std::string folder = dir.path() + "/";
    std::string lockPath = folder + kLockName;
    test::ScriptedPrompter prompter;

    // Call this only while a lock is held: it expects both the message box and a null result.
    void expectASecondCopyRefused() {
        prompter.expect(
            test::msg(alreadyRunningText(folder), kProgramTitle, Buttons::Ok, Icon::Information));
        EXPECT_EQ(nullptr, lockSettingsFolder(folder, prompter));
    }
};

TEST_F(SingleCopy, ASecondCopyIsToldAndTouchesNothing) {
    auto first = lockSettingsFolder(folder, prompter);
    ASSERT_TRUE(first);
    std::ofstream(folder + "velk.ini") << "first copy's settings";

    expectASecondCopyRefused();
    // Exactly two names means the refused call left no file of its own behind.
    EXPECT_EQ((std::vector<std::string>{"velk.ini", kLockName}), namesIn(dir.path()));

    first.reset();  // File | Exit of the first copy
    EXPECT_TRUE(lockSettingsFolder(folder, prompter));
}

TEST_F(SingleCopy, ALongRunningCopyKeepsItsLock) {
    auto first = lockSettingsFolder(folder, prompter);
    ASSERT_TRUE(first);
    // The lock file now looks five hours old while its owner still runs, so age alone must not
    // free it.
    fs::last_write_time(lockPath, fs::file_time_type::clock::now() - std::chrono::hours(5));
    expectASecondCopyRefused();
}

TEST_F(SingleCopy, ALockLeftByACrashedCopyIsTakenOver) {
    const pid_t child = fork();
    // _exit ends the child at once, without running exit handlers or flushing buffers copied from
    // the test process.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an ended child still occupies its process id and could pass for a
    // running owner.
    waitpid(child, nullptr, 0);
    // The lock file as a copy that ended without removing it leaves it: its owner is gone.
    std::ofstream(lockPath) << child << "\n"
                            << QCoreApplication::applicationName().toStdString() << "\n"
                            << QSysInfo::machineHostName().toStdString() << "\n";
    auto lock = lockSettingsFolder(folder, prompter);
    ASSERT_TRUE(lock);
    expectASecondCopyRefused();
}

TEST_F(SingleCopy, TheLockFileIsReadableByItsOwnerAlone) {
    // Under this umask a file created with 0666 would end up as 0644, so 0600 below has to come
    // from the locking code. The mask is process-wide and is put back before any assertion can
    // leave the test.
    const mode_t before = umask(022);
    auto lock = lockSettingsFolder(folder, prompter);
    umask(before);
    ASSERT_TRUE(lock);
    struct stat st {};
    // lstat describes the entry itself, where stat would follow a link.
    ASSERT_EQ(0, lstat(lockPath.c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(0600u, st.st_mode & 07777);
    EXPECT_EQ(geteuid(), st.st_uid);
}

TEST_F(SingleCopy, AnyFileNoCopyHoldsIsTakenOver) {
    // A copy that crashed as it made the file, or a file copied along with the folder.
    for (const std::string left : {"", "not a lock file at all\n", "99999999\nvelk\nelsewhere\n"}) {
        SCOPED_TRACE(left);
        std::ofstream(lockPath, std::ios::binary | std::ios::trunc) << left;
        auto lock = lockSettingsFolder(folder, prompter);
        ASSERT_TRUE(lock);
        expectASecondCopyRefused();
        lock.reset();
        // symlink_status makes even a dangling link count as present.
        EXPECT_FALSE(fs::exists(fs::symlink_status(lockPath)));
    }
}

TEST_F(SingleCopy, ALinkUnderTheLockNameIsNeitherFollowedNorKept) {
    test::TempDir elsewhere;
    const std::string victim = elsewhere.path() + "/notes.txt";
    std::ofstream(victim, std::ios::binary) << "the user's notes";
    // These permissions, 0644, differ from the lock file's 0600, so a mode change made through the
    // link would show at the end.
    fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    fs::create_symlink(victim, lockPath);

    auto lock = lockSettingsFolder(folder, prompter);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lockPath)));
    expectASecondCopyRefused();
    // Released before the target is read, so the checks below cover removing the lock as well as
    // taking it.
    lock.reset();
    EXPECT_EQ("the user's notes", contentOf(victim));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read,
              fs::status(victim).permissions() & fs::perms::mask);
}

}  // namespace
}  // namespace velk::ui
