#include <QLockFile>

#include "ui/system/singlecopy.h"

namespace velk::ui {

namespace {

struct QtLock : SettingsLock {
    explicit QtLock(const std::string& path) : file(QString::fromStdString(path)) {}
    QLockFile file;
};

}  // namespace

std::unique_ptr<SettingsLock> lockSettingsFolder(const std::string& folder, Prompter& prompter) {
    auto lock = std::make_unique<QtLock>(folder + kLockName);
    // Qt would call a live copy's lock stale after 30 seconds; only a dead owner makes it so.
    lock->file.setStaleLockTime(0);
    if (lock->file.tryLock(0)) return lock;
    if (lock->file.error() != QLockFile::LockFailedError) return lock;
    tellAlreadyRunning(folder, prompter);
    return nullptr;
}

}  // namespace velk::ui
