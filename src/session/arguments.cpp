/*
 * Decides from the arguments and the desktop variables, passed in as plain values, whether to open
 * a window or which text to print instead.
 */
#include "session/arguments.h"

#include "core/platform.h"

namespace velk {
namespace {

constexpr const char* kUsage =
    "Usage: velk [--help | --version]\n"
    "\n"
    "Velk is a desktop front end for the Mixminion command-line client. Started without\n"
    "options it opens its window; File | Exit (or closing the window) saves the settings\n"
    "and wipes the scratch files.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n"
    "\n"
    "The manual page velk(1) lists the files Velk keeps and where they live.\n";

// Null and empty both count as unset.
bool isSet(const char* value) { return value && *value; }

}  // namespace

std::string noDesktopText(const char* display, const char* wayland, const char* platform) {
    if (kWindowsPaths || isSet(display) || isSet(wayland)) return {};
    if (isSet(platform)) {
        // Cuts options after a colon: "offscreen:a" gives "offscreen"; without a colon, find gives
        // npos and the whole name stays.
        const std::string name = std::string(platform).substr(0, std::string(platform).find(':'));
        // The prefix test also takes names such as "wayland-egl".
        if (name != "xcb" && name.rfind("wayland", 0) != 0) return {};
    }
    return "velk: Velk needs a graphical desktop, and none is in reach here: neither DISPLAY nor "
           "WAYLAND_DISPLAY is set.\n";
}

ArgumentsOutcome readArguments(const std::vector<std::string>& args) {
    // The first known option wins; unknown ones are skipped, and with none known the default
    // outcome opens the window.
    for (const std::string& arg : args) {
        if (arg == "--version") return {false, kVersionText};
        if (arg == "--help" || arg == "-h") return {false, kUsage};
    }
    return {};
}

}  // namespace velk
