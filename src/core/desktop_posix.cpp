// The desktop's programs on Linux and other systems without notepad or MSINFO32.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "core/desktop.h"

namespace velk {

WindowStyle desktopStyle() { return WindowStyle::Hidden; }

namespace {

// Looked for in this order: the first two show the whole machine, the rest at least its load.
constexpr const char* kSystemInfoPrograms[] = {"hardinfo2", "hardinfo", "kinfocenter",
                                               "gnome-system-monitor"};

std::string findOnPath(const std::string& name) {
    const char* env = std::getenv("PATH");
    const std::string path = env ? env : "";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t colon = path.find(':', start);
        if (colon == std::string::npos) colon = path.size();
        const std::string dir = path.substr(start, colon - start);
        start = colon + 1;
        // An empty entry would mean the current folder, which is the user's Mixminion folder.
        if (dir.empty() || dir[0] != '/') continue;
        const std::string candidate = dir + "/" + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

}  // namespace

std::string textEditorProgram() {
    std::string opener = findOnPath("xdg-open");
    return opener.empty() ? "xdg-open" : opener;
}

std::string systemInfoProgram() {
    for (const char* name : kSystemInfoPrograms) {
        std::string found = findOnPath(name);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace velk
