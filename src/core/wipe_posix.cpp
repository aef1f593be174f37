// The wipe's system part on POSIX: one descriptor for all seven passes, each flushed with fsync.
#include "core/wipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/files.h"

namespace velk {
namespace {

constexpr std::size_t kBlock = 1 << 20;

std::string reason() { return std::strerror(errno); }

WipeOutcome failed(std::string why) { return {WipeStatus::Failed, std::move(why)}; }

bool writePass(int fd, std::int64_t length, unsigned char byte, std::vector<char>& block) {
    std::fill(block.begin(), block.end(), static_cast<char>(byte));
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    std::int64_t left = length;
    while (left > 0) {
        std::size_t chunk = left < static_cast<std::int64_t>(block.size())
                                ? static_cast<std::size_t>(left)
                                : block.size();
        ssize_t n = ::write(fd, block.data(), chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        left -= n;
    }
    return ::fsync(fd) == 0;
}

}  // namespace

WipeOutcome overwriteAndDelete(const std::string& path, const PassTable& passes,
                               const PassHook& hook) {
    if (holdsNul(path)) return {WipeStatus::Missing, nulPathReason()};
    // A pipe with no reader is refused at once (ENXIO) rather than waited on.
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {WipeStatus::Missing, reason()};
        if (errno == ELOOP) return failed(kLinkText);
        if (errno == ENXIO) return failed(kNotRegularText);
        return failed(reason());
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        const bool named = S_ISREG(st.st_mode) && st.st_nlink > 1;
        ::close(fd);
        return failed(named ? kSecondNameText : kNotRegularText);
    }
    // Another user's file under a name in a shared folder is not Velk's to destroy.
    if (st.st_uid != ::geteuid()) {
        ::close(fd);
        return failed(kOtherUserText);
    }
    std::vector<char> block(
        static_cast<std::size_t>(std::min<std::int64_t>(st.st_size > 0 ? st.st_size : 1, kBlock)));
    for (int pass = 0; pass < 7; ++pass) {
        if (!writePass(fd, st.st_size, passes[pass], block)) {
            WipeOutcome out = failed(reason());
            ::close(fd);
            return out;
        }
        if (hook) hook(pass + 1);
    }
    if (::close(fd) != 0) return failed(reason());
    if (::unlink(path.c_str()) != 0) return failed(reason());
    return {};
}

}  // namespace velk
