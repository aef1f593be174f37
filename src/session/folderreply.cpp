#include "session/folderreply.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"

namespace velk {
namespace {

// "C:\\" is the root of drive C, where "C:" alone is the current folder on that drive.
bool isDriveRoot(const std::string& path) {
    return kWindowsPaths && path.size() == 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
           path[1] == ':' && isSeparator(path[2]);
}

void dropTrailingSeparators(std::string& path) {
    // A root stays: it is a folder of its own.
    while (path.size() > 1 && isSeparator(path.back()) && !isDriveRoot(path)) path.pop_back();
}

// The folder that holds the entry after the separator at `sep`; a root keeps its separator.
std::string folderAbove(const std::string& path, std::string::size_type sep) {
    return isDriveRoot(path.substr(0, sep + 1)) || sep == 0 ? path.substr(0, sep + 1)
                                                            : path.substr(0, sep);
}

std::string::size_type lastSeparator(const std::string& path) {
    for (auto i = path.size(); i-- > 0;)
        if (isSeparator(path[i])) return i;
    return std::string::npos;
}

}  // namespace

std::string folderFromReply(const std::string& reply, const std::string& home,
                            const std::string& progdir) {
    std::string path = reply;
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    // Only the user's own "~": "~name" is someone else's home, which we cannot look up here.
    if (!home.empty() && !path.empty() && path[0] == '~' &&
        (path.size() == 1 || isSeparator(path[1]))) {
        std::string base = home;
        dropTrailingSeparators(base);
        path = base + path.substr(1);
    }
    dropTrailingSeparators(path);

    // The client program itself, not a folder that happens to carry its name.
    const auto sep = lastSeparator(path);
    const std::string full = mixminionFolderIn(progdir, path);
    if (sep != std::string::npos && !holdsNul(path) && !isDirectory(full)) {
        const std::string folder = folderAbove(path, sep);
        const std::string client = inFolder(mixminionFolderIn(progdir, folder), kClientExe);
        std::error_code ec;
        if (std::filesystem::equivalent(full, client, ec)) return folder;
    }
    return path;
}

bool isNetworkFolder(const std::string& folder) {
    return kWindowsPaths && folder.size() >= 2 && isSeparator(folder[0]) && isSeparator(folder[1]);
}

std::string homeFolder() {
    const char* home = std::getenv(kHomeVariable);
    return home ? home : "";
}

}  // namespace velk
