// Programs on PATH, by its absolute entries only.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/programs.h"

namespace velk {

std::string findProgram(const std::string& name, std::string* reason) {
    const char* env = std::getenv("PATH");
    // What the system's own search takes when PATH is unset.
    const std::string path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    int err = ENOENT;
    std::size_t start = 0;
    while (name.find('/') == std::string::npos && start <= path.size()) {
        std::size_t colon = path.find(':', start);
        if (colon == std::string::npos) colon = path.size();
        const std::string dir = path.substr(start, colon - start);
        start = colon + 1;
        if (dir.empty() || dir[0] != '/') continue;
        const std::string candidate = dir.back() == '/' ? dir + name : dir + "/" + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        err = EACCES;  // there, but not to be run: the better reason
    }
    if (reason) *reason = std::strerror(err);
    return {};
}

}  // namespace velk
