// The wipe's system part on Windows: one handle for all seven passes, each pass written with
// WriteFile and pushed to the device with FlushFileBuffers, then DeleteFileW.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "core/files.h"
#include "core/widen.h"
#include "core/wipe.h"

namespace velk {
namespace {

constexpr std::size_t kBlock = 1 << 20;

WipeOutcome failed(std::string why) { return {WipeStatus::Failed, std::move(why)}; }

bool writePass(HANDLE h, std::int64_t length, unsigned char byte, std::vector<char>& block) {
    std::fill(block.begin(), block.end(), static_cast<char>(byte));
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(h, start, nullptr, FILE_BEGIN)) return false;
    std::int64_t left = length;
    while (left > 0) {
        DWORD chunk = static_cast<DWORD>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(block.size())));
        DWORD written = 0;
        if (!::WriteFile(h, block.data(), chunk, &written, nullptr) || written == 0) return false;
        left -= written;
    }
    return ::FlushFileBuffers(h) != 0;
}

}  // namespace

WipeOutcome overwriteAndDelete(const std::string& path, const PassTable& passes,
                               const PassHook& hook) {
    if (holdsNul(path)) return {WipeStatus::Missing, nulPathReason()};
    const std::wstring wide = widen(path);
    // A link is opened as itself, never followed, and then refused.
    HANDLE h =
        ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD err = ::GetLastError();
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND)
            return {WipeStatus::Missing, systemMessage(err)};
        DWORD attrs = ::GetFileAttributesW(wide.c_str());
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT))
            return failed(kLinkText);
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY))
            return failed(kNotRegularText);
        return failed(systemMessage(err));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        ::GetFileType(h) != FILE_TYPE_DISK) {
        const bool link = info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        ::CloseHandle(h);
        return failed(link ? kLinkText : kNotRegularText);
    }
    if (info.nNumberOfLinks > 1) {
        ::CloseHandle(h);
        return failed(kSecondNameText);
    }
    const std::int64_t size =
        (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    std::vector<char> block(
        static_cast<std::size_t>(std::min<std::int64_t>(size > 0 ? size : 1, kBlock)));
    for (int pass = 0; pass < 7; ++pass) {
        if (!writePass(h, size, passes[pass], block)) {
            WipeOutcome out = failed(lastSystemMessage());
            ::CloseHandle(h);
            return out;
        }
        if (hook) hook(pass + 1);
    }
    if (!::CloseHandle(h)) return failed(lastSystemMessage());
    if (!::DeleteFileW(wide.c_str())) return failed(lastSystemMessage());
    return {};
}

}  // namespace velk
