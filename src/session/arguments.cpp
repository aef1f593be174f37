/*
 * Picks out the options that end the program before a window opens, returning their text instead
 * of printing it.
 */
#include "session/arguments.h"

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

}  // namespace

// The first recognised option wins: "--help --version" gives the usage text.
ArgumentsOutcome readArguments(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--version") return {false, kVersionText};
        if (arg == "--help" || arg == "-h") return {false, kUsage};
    }
    // The default outcome, openWindow true and no output, also covers arguments not recognised
    // here.
    return {};
}

}  // namespace velk
