// The desktop's programs on Linux and other systems without notepad or MSINFO32.
#include "core/desktop.h"

#include "core/programs.h"

namespace velk {

WindowStyle desktopStyle() { return WindowStyle::Hidden; }

namespace {

// Looked for in this order: the first two show the whole machine, the rest at least its load.
constexpr const char* kSystemInfoPrograms[] = {"hardinfo2", "hardinfo", "kinfocenter",
                                               "gnome-system-monitor"};

}  // namespace

std::string textEditorProgram() { return findProgram("xdg-open"); }

std::string textEditorMissingText() {
    return missingProgramText("xdg-open", "the folders of PATH", "with the package xdg-utils");
}

std::string systemInfoProgram() {
    for (const char* name : kSystemInfoPrograms) {
        std::string found = findProgram(name);
        if (!found.empty()) return found;
    }
    return {};
}

std::string systemInfoMissingText() {
    return "No system information program (hardinfo2, hardinfo, kinfocenter or "
           "gnome-system-monitor) was found in the folders of PATH.\r\n\r\nEach comes with the "
           "package of its name.";
}

}  // namespace velk
