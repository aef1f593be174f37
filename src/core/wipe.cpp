#include "core/wipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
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

PassTable passTable(int secondsSinceMidnight) {
    std::mt19937 gen(static_cast<unsigned>(secondsSinceMidnight));
    std::uniform_int_distribution<int> byte(0, 255);
    return {0x17, 0x00, 0x3D, 0x2C, 0xFF, 0x23, static_cast<unsigned char>(byte(gen))};
}

WipeOutcome overwriteAndDelete(const std::string& path, const PassTable& passes,
                               const PassHook& hook) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {WipeStatus::Missing, reason()};
        if (errno == ELOOP) return failed("It is a symbolic link, not a file.");
        return failed(reason());
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed("It is not a regular file.");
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

void wipefile(MainModel& model, Services& services, const PassHook& hook) {
    const std::string& name = model.wipename;
    const std::string path = resolvePath(model.curdir, name);
    const bool quiet = model.mnuqwipe;
    auto report = [&](const std::string& why) {
        if (!quiet)
            services.prompter.message(
                {"Cannot Wipe File " + name + "\r\n\r\n" + why, "Wipefile Error"});
    };

    const LocalTime now = services.clock.now();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            if (!model.exiting) report("File Not found.");
        } else {
            report(reason());
        }
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        report("It is not a regular file.");
        return;
    }
    if (!quiet) {
        Answer sure =
            services.prompter.message({"File selected is " + name + "\r\n\r\nSure to wipe??",
                                       kProgramTitle, Buttons::YesNo, Icon::Critical});
        if (sure != Answer::Yes) return;
        services.prompter.message({"file is  " + std::to_string(st.st_size) + " bytes long"});
    }
    WipeOutcome out = overwriteAndDelete(path, passTable(now.secondsSinceMidnight), hook);
    if (out.status == WipeStatus::Missing) {
        if (!model.exiting) report("File Not found.");
        return;
    }
    if (out.status == WipeStatus::Failed) {
        report(out.reason);
        return;
    }
    if (!quiet) services.prompter.message({name + " Wiped"});
}

}  // namespace velk
