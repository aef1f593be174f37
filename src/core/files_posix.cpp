#include "core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/platform.h"

namespace fs = std::filesystem;

namespace velk {
namespace {

std::string systemReason(int err) { return std::strerror(err); }

bool writeAllTo(int fd, const std::string& contents, std::string& error) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = systemReason(errno);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

std::string nulPathReason() { return systemReason(EINVAL); }

bool fileExists(const std::string& path) {
    if (holdsNul(path)) return false;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool isDirectory(const std::string& path) {
    if (holdsNul(path)) return false;
    std::error_code ec;
    return fs::is_directory(path, ec);
}

Entry inspectEntry(const std::string& path) {
    if (holdsNul(path)) return {};
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {Entry::Unreadable, 0, systemReason(errno)};
    }
    if (!S_ISREG(st.st_mode)) return {Entry::Other, 0, {}};
    return {Entry::Regular,
            st.st_size,
            {},
            static_cast<unsigned>(st.st_nlink),
            st.st_uid == ::geteuid()};
}

namespace {

// Whose files a read takes: anyone's, the user's own and root's, or the user's own alone.
enum class Owners { Any, UserOrRoot, User };

// The user's own file, with no other name.
bool ownSingleName(const struct stat& st, std::string& error) {
    if (st.st_uid != ::geteuid())
        error = kOtherUserText;
    else if (st.st_nlink != 1)
        error = kSecondNameText;
    else
        return true;
    return false;
}

bool readChecked(const std::string& path, std::string& contents, std::string& error, Owners owners,
                 std::int64_t limit = kReadLimit) {
    contents.clear();
    if (holdsNul(path)) return refuseNulPath(error);
    // Opened without waiting for a writer, so a pipe cannot hold the window; then what was
    // opened is looked at, not the name, which may stand for something else by now.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ELOOP ? kLinkText : systemReason(errno);
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0)
        error = systemReason(errno);
    else if (!S_ISREG(st.st_mode))
        error = kNotRegularText;
    else if (owners == Owners::UserOrRoot && st.st_uid != ::geteuid() && st.st_uid != 0)
        error = kOtherUserText;
    else if (st.st_size > limit)
        error = tooLargeText(limit);
    else
        ok = owners != Owners::User || ownSingleName(st, error);
    // Read straight into `contents`, made as large as the file with a byte to spare that shows
    // its end, so a large capture is neither copied nor moved as it grows. A read that fails
    // part-way is a failure, not an end of file; what came before it stays in `contents` for
    // the callers that use what could be read.
    std::size_t got = 0;
    if (ok) contents.resize(static_cast<std::size_t>(st.st_size) + 1);
    while (ok) {
        // It grew while it was read.
        if (got == contents.size())
            contents.resize(std::min<std::size_t>(2 * got, static_cast<std::size_t>(limit) + 1));
        const ssize_t n = ::read(fd, contents.data() + got, contents.size() - got);
        if (n > 0) {
            if (got + static_cast<std::size_t>(n) > static_cast<std::size_t>(limit)) {
                error = tooLargeText(limit);
                ok = false;
            } else {
                got += static_cast<std::size_t>(n);
            }
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = systemReason(errno);
            ok = false;
        }
    }
    contents.resize(got);
    ::close(fd);
    return ok;
}

}  // namespace

bool readFile(const std::string& path, std::string& contents, std::string& error,
              std::int64_t limit) {
    return readChecked(path, contents, error, Owners::Any, limit);
}

bool readSettingsFile(const std::string& path, std::string& contents, std::string& error) {
    return readChecked(path, contents, error, Owners::UserOrRoot);
}

bool readOwnFile(const std::string& path, std::string& contents, std::string& error) {
    return readChecked(path, contents, error, Owners::User);
}

bool holdsExactly(const std::string& path, const std::string& contents) {
    if (holdsNul(path)) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                st.st_nlink == 1 && (st.st_mode & 07777) == (S_IRUSR | S_IWUSR) &&
                static_cast<std::size_t>(st.st_size) == contents.size();
    // One byte more than expected is room to see that the file has grown since.
    std::string bytes(same ? contents.size() + 1 : 0, '\0');
    std::size_t got = 0;
    while (same && got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            same = false;
    }
    ::close(fd);
    return same && got == contents.size() && bytes.compare(0, got, contents) == 0;
}

bool writePrivateFile(const std::string& path, const std::string& contents, std::string& error,
                      const DiscardCopy& discard) {
    if (holdsNul(path)) return refuseNulPath(error);
    // A link in the file's place is refused, not replaced: someone else put it there.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        error = systemReason(ELOOP);
        return false;
    }
    // Truncating in place would leave an older file cut short when the disk fills half way.
    return writeFileAtomically(path, contents, error, discard);
}

bool createPrivateFile(const std::string& path, std::string& error) {
    if (holdsNul(path)) return refuseNulPath(error);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0 || ::close(fd) != 0) {
        error = systemReason(errno);
        return false;
    }
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error,
                         const DiscardCopy& discard) {
    if (holdsNul(path)) return refuseNulPath(error);
    std::string tmp = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = systemReason(errno);
        return false;
    }
    bool ok = writeAllTo(fd, contents, error);
    if (ok && ::fsync(fd) != 0) {
        error = systemReason(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = systemReason(errno);
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        error = systemReason(errno);
        ok = false;
    }
    if (ok) return true;
    if (discard)
        discard(tmp);
    else
        ::unlink(tmp.c_str());
    return false;
}

bool makeFolder(const std::string& path, std::string& error) {
    if (holdsNul(path)) return refuseNulPath(error);
    // Each missing folder on the way is made the owner's alone; those already there keep
    // their modes.
    fs::path sofar;
    for (const fs::path& part : fs::path(path)) {
        sofar /= part;
        if (part.empty() || ::mkdir(sofar.c_str(), 0700) == 0) continue;
        const int err = errno;
        if (isDirectory(sofar.string())) continue;
        error = systemReason(err == EEXIST ? ENOTDIR : err);
        return false;
    }
    return true;
}

namespace {

// What a listed entry must be beyond a regular file.
enum class Listed { Regular, OwnWithBytes };

std::vector<std::string> listEntries(const std::string& folder, const std::string& suffix,
                                     Listed listed) {
    // Read with readdir rather than std::filesystem, which builds two paths for every entry: a
    // full SURB folder is read twice as the window opens.
    std::vector<std::string> names;
    if (holdsNul(folder)) return names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (length < suffix.size() ||
            suffix.compare(0, suffix.size(), entry->d_name + length - suffix.size()) != 0)
            continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || (regular && listed == Listed::OwnWithBytes)) {
            // Some file systems do not say: look at the entry itself, never through a link.
            struct stat st {};
            std::string ignored;
            regular = ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(st.st_mode) &&
                      (listed == Listed::Regular || (st.st_size > 0 && ownSingleName(st, ignored)));
        }
        if (regular) names.emplace_back(entry->d_name, length);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> listFiles(const std::string& folder, const std::string& suffix) {
    return listEntries(folder, suffix, Listed::Regular);
}

std::vector<std::string> listOwnFiles(const std::string& folder, const std::string& suffix) {
    return listEntries(folder, suffix, Listed::OwnWithBytes);
}

std::vector<std::string> listFolders(const std::string& folder) {
    std::vector<std::string> names;
    if (holdsNul(folder)) return names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            isFolder = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (isFolder) names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string resolvePath(const std::string& curdir, const std::string& name) {
    if (name.empty() || fs::path(name).is_absolute() || curdir.empty()) return name;
    return inFolder(curdir, name);
}

std::string programFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::string dir = ec ? fs::current_path().string() : exe.parent_path().string();
    if (dir.empty() || dir.back() != kSep) dir += kSep;
    return dir;
}

}  // namespace velk
