#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ui/system/singlecopy.h"

namespace velk::ui {

namespace {

// An flock on the file: the system drops it with the last descriptor, so a copy that crashed
// leaves nothing that holds, and nothing is written or flushed to disk to take it.
class FlockLock : public SettingsLock {
  public:
    FlockLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    FlockLock(const FlockLock&) = delete;
    FlockLock& operator=(const FlockLock&) = delete;
    ~FlockLock() override {
        if (fd_ < 0) return;
        // Removed while still held: a copy that opened the name before it went finds, once it
        // holds its lock, that the name is no longer its file, and tries again.
        ::unlink(path_.c_str());
        ::close(fd_);
    }

  private:
    std::string path_;
    int fd_;
};

enum class Try { Held, HeldElsewhere, Again, Unavailable };

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// One attempt; `fd` is the locked descriptor when the result is Held.
Try tryLock(const std::string& path, int& fd) {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A link under the name is never followed: it goes, and a file of Velk's own is made.
        if (errno == ELOOP && ::unlink(path.c_str()) == 0) return Try::Again;
        return Try::Unavailable;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid() ||
        opened.st_nlink != 1) {
        ::close(fd);
        return ::unlink(path.c_str()) == 0 ? Try::Again : Try::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Try::HeldElsewhere : Try::Unavailable;
    }
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !sameFile(named, opened)) {
        ::close(fd);  // the copy that held it ended and removed it as this one opened it
        return Try::Again;
    }
    if ((opened.st_mode & 07777) != 0600) ::fchmod(fd, 0600);  // one left by an older Velk
    return Try::Held;
}

}  // namespace

std::unique_ptr<SettingsLock> lockSettingsFolder(const std::string& folder, Prompter& prompter) {
    const std::string path = folder + kLockName;
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = -1;
        switch (tryLock(path, fd)) {
            case Try::Held:
                return std::make_unique<FlockLock>(path, fd);
            case Try::HeldElsewhere:
                tellAlreadyRunning(folder, prompter);
                return nullptr;
            case Try::Again:
                continue;
            case Try::Unavailable:
                return std::make_unique<SettingsLock>();
        }
    }
    return std::make_unique<SettingsLock>();
}

}  // namespace velk::ui
