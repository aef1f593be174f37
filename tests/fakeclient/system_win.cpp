// wmain: the arguments arrive as UTF-16 and are logged as UTF-8, as on Linux.
#include <windows.h>

#include "fakeclient/system.h"

namespace fakeclient {
namespace {

// The first call, with no buffer, only measures; the second fills a string of that size. Empty
// text returns early because the conversion treats a length of 0 as an error.
std::wstring widen(const std::string& s) {
    if (s.empty()) return {};
    int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

// Works as widen does, in the other direction. The page is CP_UTF8 for paths and logged arguments
// and CP_ACP for console output, where a character the page lacks becomes the system's default
// character.
std::string narrowTo(UINT page, const std::wstring& s) {
    if (s.empty()) return {};
    int n = ::WideCharToMultiByte(page, 0, s.data(), static_cast<int>(s.size()), nullptr, 0,
                                  nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(page, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr,
                          nullptr);
    return out;
}

std::string narrow(const std::wstring& s) { return narrowTo(CP_UTF8, s); }

// Takes over the handle and closes it. It accepts a failed open, so callers can pass the result of
// CreateFileW straight in.
bool writeHandle(HANDLE h, const std::string& text) {
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = text.empty() ||
              (::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
               written == text.size());
    // CloseHandle stands first so that it runs even when the write has failed.
    return ::CloseHandle(h) && ok;
}

}  // namespace

std::string besideSelf(const std::string& name) {
    wchar_t buf[4096];
    DWORD n = ::GetModuleFileNameW(nullptr, buf, 4096);
    std::string path = narrow(std::wstring(buf, n));
    return path.substr(0, path.rfind('\\') + 1) + name;
}

std::string currentFolder() {
    wchar_t buf[4096];
    DWORD n = ::GetCurrentDirectoryW(4096, buf);
    return narrow(std::wstring(buf, n));
}

long processId() { return static_cast<long>(::GetCurrentProcessId()); }

// Goes by way of UTF-16, since Windows converts between two 8-bit encodings only through it.
std::string consoleText(const std::string& utf8) { return narrowTo(CP_ACP, widen(utf8)); }

bool readAll(const std::string& path, std::string& out) {
    // Sharing for writing lets the log be read while an appendAll still has it open.
    HANDLE h = ::CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    out.clear();
    char buf[65536];
    DWORD got = 0;
    while (::ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
    ::CloseHandle(h);
    return true;
}

bool writeAll(const std::string& path, const std::string& text) {
    // Shares nothing, so no other process can open the file between its emptying and the close and
    // find half the text.
    return writeHandle(::CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr),
                       text);
}

bool appendAll(const std::string& path, const std::string& text) {
    // With FILE_APPEND_DATA and no general write right, the system puts each write at the file's
    // current end; OPEN_ALWAYS creates a missing file and keeps an existing one.
    return writeHandle(
        ::CreateFileW(widen(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
        text);
}

}  // namespace fakeclient

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(fakeclient::narrow(argv[i]));
    return fakeclient::fakeMain(args);
}
