#pragma once
// The two options Velk answers on the command line; everything else is left to the toolkit.
#include <string>
#include <vector>

#include "core/version.h"

namespace velk {

inline const std::string kVersionText = std::string(kVersionTitle) + "\n";

struct ArgumentsOutcome {
    bool openWindow = true;  // false: print `output` and end with status 0
    std::string output;
};

// `args` without the program's own name.
ArgumentsOutcome readArguments(const std::vector<std::string>& args);

// The one line Velk prints when it is started where no graphical desktop is in reach (over ssh,
// on a plain console), from the values of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM (null
// where unset); empty where a window can open. A platform named in QT_QPA_PLATFORM other than
// X or Wayland (offscreen, VNC, a frame buffer) needs neither variable.
std::string noDesktopText(const char* display, const char* wayland, const char* platform);

}  // namespace velk
