// LockFileEx on the lock file's first byte: exclusive for the moment a copy looks whether it is
// alone, shared while it runs.
#include <windows.h>

#include "core/folderlock.h"
#include "core/platform.h"
#include "core/widen.h"

namespace velk {
namespace {

class FileRangeLock : public FolderLock {
  public:
    explicit FileRangeLock(HANDLE file) : file_(file) {}
    FileRangeLock(const FileRangeLock&) = delete;
    FileRangeLock& operator=(const FileRangeLock&) = delete;
    ~FileRangeLock() override { ::CloseHandle(file_); }

  private:
    HANDLE file_;
};

bool lockByte(HANDLE file, DWORD flags) {
    OVERLAPPED at{};
    return ::LockFileEx(file, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

void unlockByte(HANDLE file) {
    OVERLAPPED at{};
    ::UnlockFileEx(file, 0, 1, 0, &at);
}

// A shared lock, waiting a while for a copy that holds it alone at its start.
bool lockShared(HANDLE file) {
    for (int tries = 0; tries < 200; ++tries) {
        if (lockByte(file, 0)) return true;
        if (::GetLastError() != ERROR_LOCK_VIOLATION) return false;
        ::Sleep(50);
    }
    return false;
}

// The lock file, never through a link; INVALID_HANDLE_VALUE when there is none to be had.
HANDLE openLockFile(const std::string& path) {
    HANDLE file = ::CreateFileW(systemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        info.nNumberOfLinks != 1) {
        ::CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

}  // namespace

std::unique_ptr<FolderLock> lockMixminionFolder(const std::string& mmdir,
                                                const std::function<void()>& alone) {
    HANDLE file = openLockFile(inFolder(mmdir, kFolderLockName));
    if (file == INVALID_HANDLE_VALUE) {
        alone();
        return nullptr;
    }
    if (lockByte(file, LOCKFILE_EXCLUSIVE_LOCK)) {
        alone();
        unlockByte(file);
    } else if (::GetLastError() != ERROR_LOCK_VIOLATION) {
        ::CloseHandle(file);  // a folder that keeps no locks
        alone();
        return nullptr;
    }
    if (!lockShared(file)) {
        ::CloseHandle(file);
        return nullptr;
    }
    return std::make_unique<FileRangeLock>(file);
}

}  // namespace velk
