// Leftovers at start-up where the system has a say: a copy killed with SIGKILL holds nothing
// any more, and what another user puts under the lock's name in a shared Mixminion folder is
// never taken for a copy of Velk, nor written through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files.h"
#include "core/folderlock.h"
#include "core/platform.h"
#include "core/scratchfiles.h"
#include "core/settings.h"
#include "session/startup.h"
#include "support/anotheruser_posix.h"
#include "support/fakes.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// A child process that is killed when the test is done with it, however the test ends.
struct Child {
    pid_t pid = -1;
    ~Child() { end(); }
    void end() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
};

// Runs `body` in a child that then waits to be killed; returns once `body` is done.
template <typename Body>
void inChild(Child& child, Body body) {
    int ready[2];
    ASSERT_EQ(0, ::pipe(ready));
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        ::close(ready[0]);
        const char word = body() ? 'y' : 'n';
        (void)!::write(ready[1], &word, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char word = 0;
    ASSERT_EQ(1, ::read(ready[0], &word, 1));
    ::close(ready[0]);
    ASSERT_EQ('y', word);
}

struct Folders {
    Folders() : mmdir(dir.file("shared")), prog(dir.file("prog")) {
        fs::create_directory(mmdir);
        ::chmod(mmdir.c_str(), 01777);  // as /tmp: anyone adds names, none takes another's
        fs::create_directory(prog);
        ::chmod(prog.c_str(), 0777);
        std::ofstream(inFolder(mmdir, kClientExe)) << "client";
    }
    std::string file(const std::string& name) const { return inFolder(mmdir, name); }
    void writeIni() const {
        SettingsRecord record;
        record.mmdir = mmdir;
        std::ofstream(inFolder(prog, "velk.ini"), std::ios::binary) << settingsText(record);
    }
    void leave() const {
        std::string error;
        for (const char* name : kScratchFiles)
            EXPECT_TRUE(writePrivateFile(file(name), "the secret message", error)) << error;
    }
    bool allLeft() const {
        for (const char* name : kScratchFiles)
            if (!entryExists(file(name))) return false;
        return true;
    }
    bool noneLeft() const {
        for (const char* name : kScratchFiles)
            if (entryExists(file(name))) return false;
        return true;
    }
    void start() const {
        MainModel model;
        test::Fakes f;  // no box expected
        EXPECT_TRUE(startup(model, f.services, prog + "/"));
    }
    test::TempDir dir;
    std::string mmdir, prog;
};

TEST(KilledCopy, HoldsNothingSoItsLeftoversGoAtTheNextStart) {
    Folders folders;
    folders.writeIni();
    Child copy;
    std::unique_ptr<FolderLock> held;
    inChild(copy, [&] {
        held = lockMixminionFolder(folders.mmdir, [] {});
        return held != nullptr;
    });

    folders.leave();
    folders.start();
    EXPECT_TRUE(folders.allLeft()) << "the running copy's files were wiped under it";

    copy.end();  // SIGKILL: nothing of it runs any more
    folders.start();
    EXPECT_TRUE(folders.noneLeft());
}

class PlantedLock : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::canPlayOtherUsers()) GTEST_SKIP() << "only root can play another user";
    }
};

// Another user's file under the lock's name, locked by them for good, or a link of theirs to a
// file of the user's: neither stands for a copy of Velk, so the leftovers still go, and neither
// the planted file nor the user's file is written.
TEST_F(PlantedLock, NeitherKeepsTheLeftoversNorIsWrittenThrough) {
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        Folders folders;
        const std::string lock = folders.file(kFolderLockName);
        const std::string victim = folders.dir.file("notes.txt");
        std::ofstream(victim) << "precious";
        ::chmod(victim.c_str(), 0666);
        Child other;
        inChild(other, [&] {
            if (::setgid(test::kNobody) != 0 || ::setuid(test::kNobody) != 0) return false;
            if (link) return ::symlink(victim.c_str(), lock.c_str()) == 0;
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
            return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::write(fd, "planted", 7) == 7 &&
                   ::flock(fd, LOCK_EX) == 0;
        });

        EXPECT_TRUE(test::asUser(test::kOrdinaryUser, [&] {
            folders.writeIni();
            folders.leave();
            folders.start();
            EXPECT_TRUE(folders.noneLeft());
        }));

        other.end();
        std::string text, error;
        ASSERT_TRUE(readFile(victim, text, error)) << error;
        EXPECT_EQ("precious", text);
        if (!link) {
            ASSERT_TRUE(readFile(lock, text, error)) << error;
            EXPECT_EQ("planted", text);
        }
    }
}

}  // namespace
}  // namespace velk
