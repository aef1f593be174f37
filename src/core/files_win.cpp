// The file layer on Windows. Paths are UTF-8 inside Velk and UTF-16 at every system call
// (a std::filesystem::path made from a narrow string takes it as ANSI, not UTF-8). Files are
// binary: text mode would turn each CR LF that Velk writes into CR CR LF.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "core/files.h"
#include "core/platform.h"
#include "core/widen.h"

namespace fs = std::filesystem;

namespace velk {
namespace {

class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    bool close() {
        if (!ok()) return true;
        BOOL done = ::CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return done != 0;
    }

  private:
    HANDLE h_;
};

bool missingError(DWORD err) {
    return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND || err == ERROR_INVALID_NAME;
}

bool writeAllTo(HANDLE h, const std::string& contents, std::string& error) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1 << 20));
        DWORD written = 0;
        if (!::WriteFile(h, p, chunk, &written, nullptr)) {
            error = lastSystemMessage();
            return false;
        }
        p += written;
        left -= written;
    }
    return true;
}

bool isLink(const std::wstring& path) {
    DWORD attrs = ::GetFileAttributesW(path.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool endsWithNoCase(const std::string& name, const std::string& suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<long>(suffix.size()),
                      [](char a, char b) {
                          auto lower = [](char c) {
                              return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                          };
                          return lower(a) == lower(b);
                      });
}

}  // namespace

std::string nulPathReason() { return systemMessage(ERROR_INVALID_NAME); }

bool fileExists(const std::string& path) {
    if (holdsNul(path)) return false;
    DWORD attrs = ::GetFileAttributesW(widen(path).c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool isDirectory(const std::string& path) {
    if (holdsNul(path)) return false;
    DWORD attrs = ::GetFileAttributesW(widen(path).c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

Entry inspectEntry(const std::string& path) {
    if (holdsNul(path)) return {};
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data)) {
        DWORD err = ::GetLastError();
        if (missingError(err)) return {};
        return {Entry::Unreadable, 0, systemMessage(err)};
    }
    if (data.dwFileAttributes &
        (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        return {Entry::Other, 0, {}};
    std::int64_t size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    unsigned links = 1;
    Handle h(::CreateFileW(widen(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (h.ok() && ::GetFileInformationByHandle(h.get(), &info)) links = info.nNumberOfLinks;
    return {Entry::Regular, size, {}, links};
}

bool readFile(const std::string& path, std::string& contents, std::string& error,
              std::int64_t limit) {
    if (holdsNul(path)) return refuseNulPath(error);
    // Others may go on writing or even delete it while it is read (a running batch job).
    // A link is opened as itself, never followed, and then refused.
    Handle h(::CreateFileW(
        widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!h.ok()) {
        error = lastSystemMessage();
        return false;
    }
    // What was opened is looked at, not the name: a device name such as NUL opens a device.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h.get(), &info)) {
        error = lastSystemMessage();
        return false;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        error = kLinkText;
        return false;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        ::GetFileType(h.get()) != FILE_TYPE_DISK) {
        error = kNotRegularText;
        return false;
    }
    const std::int64_t size =
        (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > limit) {
        error = tooLargeText(limit);
        return false;
    }
    std::string out;
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(h.get(), buffer, sizeof buffer, &got, nullptr)) {
            error = lastSystemMessage();
            return false;
        }
        if (got == 0) break;
        // It grew while it was read.
        if (static_cast<std::int64_t>(out.size() + got) > limit) {
            error = tooLargeText(limit);
            return false;
        }
        out.append(buffer, got);
    }
    contents = std::move(out);
    return true;
}

// No owner to look at here: the file takes the access rules of its folder.
bool readSettingsFile(const std::string& path, std::string& contents, std::string& error) {
    return readFile(path, contents, error);
}

// The same for a reply block, which the user's own folder keeps.
bool readOwnFile(const std::string& path, std::string& contents, std::string& error) {
    return readFile(path, contents, error);
}

// No owner-only mode to look at here: the file takes the access rules of its folder.
bool holdsExactly(const std::string& path, const std::string& contents) {
    const Entry entry = inspectEntry(path);
    if (entry.kind != Entry::Regular || entry.links != 1 ||
        entry.size != static_cast<std::int64_t>(contents.size()))
        return false;
    std::string bytes, error;
    return readFile(path, bytes, error) && bytes == contents;
}

// Owner-only access is a POSIX matter: here the file takes the access rules of its folder.
bool writePrivateFile(const std::string& path, const std::string& contents, std::string& error,
                      const DiscardCopy& discard) {
    if (holdsNul(path)) return refuseNulPath(error);
    // A link in the file's place is refused, not replaced: someone else put it there.
    if (isLink(widen(path))) {
        error = kLinkText;
        return false;
    }
    // Writing in place would go through a second name into another file, and leave an older
    // file cut short when the disk fills half way.
    return writeFileAtomically(path, contents, error, discard);
}

bool createPrivateFile(const std::string& path, std::string& error) {
    if (holdsNul(path)) return refuseNulPath(error);
    // CREATE_NEW fails on anything under the name, a link or a junction included.
    Handle h(::CreateFileW(widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.ok() || !h.close()) {
        error = lastSystemMessage();
        return false;
    }
    return true;
}

// ReplaceFileW would keep the old file's attributes, but it fails under wine; MoveFileExW
// replaces in one step on every Windows file system that Velk's folder can be on.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error,
                         const DiscardCopy& discard) {
    if (holdsNul(path)) return refuseNulPath(error);
    static std::atomic<unsigned> counter{0};
    // The temporary name's extra characters count when the path's form is chosen.
    const std::wstring pid = std::to_wstring(::GetCurrentProcessId());
    const std::wstring target = systemPath(path, pid.size() + 16);
    std::wstring tmp;
    HANDLE made = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && made == INVALID_HANDLE_VALUE; ++attempt) {
        tmp = target + L".tmp-" + pid + L"-" + std::to_wstring(counter++);
        made = ::CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (made == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (made == INVALID_HANDLE_VALUE) {
        error = lastSystemMessage();
        return false;
    }
    Handle h(made);
    bool ok = writeAllTo(h.get(), contents, error);
    if (ok && !::FlushFileBuffers(h.get())) {
        error = lastSystemMessage();
        ok = false;
    }
    if (!h.close() && ok) {
        error = lastSystemMessage();
        ok = false;
    }
    if (ok && !::MoveFileExW(tmp.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = lastSystemMessage();
        ok = false;
    }
    if (ok) return true;
    if (discard)
        discard(narrow(tmp));
    else
        ::DeleteFileW(tmp.c_str());
    return false;
}

bool makeFolder(const std::string& path, std::string& error) {
    if (holdsNul(path)) return refuseNulPath(error);
    std::error_code ec;
    fs::create_directories(fs::path(widen(path)), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

namespace {

// As the system's own file lists do, the pattern matches without regard to case.
std::vector<std::string> listEntries(const std::string& folder, const std::string& suffix,
                                     bool withBytesOnly) {
    std::vector<std::string> names;
    if (holdsNul(folder)) return names;
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(widen(inFolder(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        if (withBytesOnly && found.nFileSizeHigh == 0 && found.nFileSizeLow == 0) continue;
        std::string name = narrow(found.cFileName);
        if (endsWithNoCase(name, suffix)) names.push_back(std::move(name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> listFiles(const std::string& folder, const std::string& suffix) {
    return listEntries(folder, suffix, false);
}

// No owner to look at here (see readOwnFile).
std::vector<std::string> listOwnFiles(const std::string& folder, const std::string& suffix) {
    return listEntries(folder, suffix, true);
}

std::vector<std::string> listFolders(const std::string& folder) {
    std::vector<std::string> names;
    if (holdsNul(folder)) return names;
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(widen(inFolder(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const DWORD attrs = found.dwFileAttributes;
        if (!(attrs & FILE_ATTRIBUTE_DIRECTORY) ||
            (attrs & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            continue;
        std::string name = narrow(found.cFileName);
        if (name != "." && name != "..") names.push_back(std::move(name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

std::string resolvePath(const std::string& curdir, const std::string& name) {
    // "\dir", "/dir", "C:..." and "\\server\share" do not hang off the current folder.
    const bool rooted = !name.empty() && (name[0] == '\\' || name[0] == '/');
    const bool drive = name.size() >= 2 && name[1] == ':';
    if (name.empty() || rooted || drive || curdir.empty()) return name;
    return inFolder(curdir, name);
}

std::string programFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::string(".") + kSep;
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    std::string path = narrow(buffer);
    return path.substr(0, path.rfind(kSep) + 1);
}

}  // namespace velk
