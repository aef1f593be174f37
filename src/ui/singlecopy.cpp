#include "ui/singlecopy.h"

namespace velk::ui {

std::string alreadyRunningText(const std::string& folder) {
    return "Velk is already running with the settings in " + folder +
           "\r\n\r\nUse the window that is open, or leave it with File | Exit before starting "
           "Velk again.";
}

std::unique_ptr<QLockFile> lockSettingsFolder(const std::string& folder, Prompter& prompter) {
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(folder + kLockName));
    // Qt would call a live copy's lock stale after 30 seconds; only a dead owner makes it so.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) return lock;
    if (lock->error() != QLockFile::LockFailedError) return lock;
    prompter.message({alreadyRunningText(folder), kProgramTitle, Buttons::Ok, Icon::Information});
    return nullptr;
}

}  // namespace velk::ui
