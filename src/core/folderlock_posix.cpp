// An flock on the lock file: exclusive for the moment a copy looks whether it is alone,
// shared while it runs.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "core/folderlock.h"
#include "core/platform.h"

namespace velk {
namespace {

class Flock : public FolderLock {
  public:
    Flock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    Flock(const Flock&) = delete;
    Flock& operator=(const Flock&) = delete;
    ~Flock() override {
        // The last copy takes its file away; one that opened it meanwhile finds the name gone
        // once it holds its lock, and starts again.
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) ::unlink(path_.c_str());
        ::close(fd_);
    }

  private:
    std::string path_;
    int fd_;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Still the file under the name: the last copy may have taken it away as this one opened it.
bool stillNamed(const std::string& path, int fd) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           sameFile(opened, named);
}

// The lock file of the user's own, opened; -1 when there is none to be had. `again` says the
// name was cleared and the caller may try once more.
int openLockFile(const std::string& path, bool& again) {
    again = false;
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A link is never followed: it goes, itself only, when it can.
        again = errno == ELOOP && ::unlink(path.c_str()) == 0;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_nlink != 1) {
        ::close(fd);
        again = ::unlink(path.c_str()) == 0;
        return -1;
    }
    if ((st.st_mode & 07777) != 0600) ::fchmod(fd, 0600);
    return fd;
}

// A shared lock, waiting a while for a copy that holds it alone at its start.
bool lockShared(int fd) {
    for (int tries = 0; tries < 200; ++tries) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        const struct timespec pause { 0, 50 * 1000 * 1000 };
        ::nanosleep(&pause, nullptr);
    }
    return false;
}

}  // namespace

std::unique_ptr<FolderLock> lockMixminionFolder(const std::string& mmdir,
                                                const std::function<void()>& alone) {
    const std::string path = inFolder(mmdir, kFolderLockName);
    for (int attempt = 0; attempt < 8; ++attempt) {
        bool again = false;
        const int fd = openLockFile(path, again);
        if (fd < 0) {
            if (again) continue;
            break;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (!stillNamed(path, fd)) {
                ::close(fd);
                continue;
            }
            alone();
            // Shared from here on, so the next copy finds this one running.
            if (!lockShared(fd)) {
                ::close(fd);
                return nullptr;
            }
            return std::make_unique<Flock>(path, fd);
        }
        const int error = errno;
        if (error == EINTR) {
            ::close(fd);
            continue;
        }
        if (error != EWOULDBLOCK) {
            ::close(fd);  // a folder that keeps no locks
            break;
        }
        // Another copy runs, or is looking whether it is alone.
        if (!lockShared(fd)) {
            ::close(fd);
            return nullptr;
        }
        if (stillNamed(path, fd)) return std::make_unique<Flock>(path, fd);
        ::close(fd);
    }
    alone();
    return nullptr;
}

}  // namespace velk
