/*
 * Probes whether another handle blocks a wipe by opening the file for writing and deleting, and
 * counts only a sharing violation as held.
 */
#include <windows.h>

#include "core/widen.h"
#include "support/release.h"

namespace velk::test {

bool freeToWipe(const std::string& path) {
    HANDLE h = ::CreateFileW(widen(path).c_str(), GENERIC_WRITE | DELETE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return ::GetLastError() != ERROR_SHARING_VIOLATION;
    ::CloseHandle(h);
    return true;
}

}  // namespace velk::test
