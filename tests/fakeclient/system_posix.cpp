#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "fakeclient/system.h"

namespace fakeclient {
namespace {

bool writeFd(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take only part: if 6 of 10 bytes go, p moves on by 6 and 4 are left.
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

}  // namespace

std::string consoleText(const std::string& utf8) { return utf8; }

std::string besideSelf(const std::string& name) {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string path = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "./x";
    // Keeps the slash: "/tmp/a/client" gives "/tmp/a/" plus the name, and the fallback "./x" gives
    // "./".
    return path.substr(0, path.rfind('/') + 1) + name;
}

std::string currentFolder() {
    char cwd[4096];
    return ::getcwd(cwd, sizeof cwd) ? cwd : "";
}

long processId() { return static_cast<long>(::getpid()); }

bool readAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool writeAll(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    return fd >= 0 && writeFd(fd, text);
}

bool appendAll(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    return fd >= 0 && writeFd(fd, text);
}

}  // namespace fakeclient

int main(int argc, char** argv) { return fakeclient::fakeMain({argv, argv + argc}); }
