/*
 * Checks two functions that decide, before a window exists, whether Velk starts or prints a text
 * and ends. Both tests walk a table of cases, so a new case is one more row. The arguments come in
 * without the program name, and their outcome pairs a window flag with the text to print. The
 * desktop check takes its three settings as plain pointers, null for unset, so no test touches the
 * real environment.
 */
#include "session/arguments.h"

#include <gtest/gtest.h>

#include "core/platform.h"

namespace velk {
namespace {

TEST(Arguments, VersionAndHelpPrintAndEnd) {
    struct Case {
        std::vector<std::string> args;
        bool openWindow;
        std::string startsWith;
    };
    const Case cases[] = {
        {{}, true, ""},
        {{"--version"}, false, "Velk 1.2.1-Beta\n"},
        {{"--help"}, false, "Usage: velk"},
        {{"-h"}, false, "Usage: velk"},
        {{"-style", "fusion"}, true, ""},  // the toolkit's own options pass through
        {{"--versions"}, true, ""},
    };
    for (const Case& c : cases) {
        const ArgumentsOutcome out = readArguments(c.args);
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(c.openWindow, out.openWindow) << shown;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. An empty prefix matches whatever was printed, which is why rows that open
        // the window are also compared with "" below.
        EXPECT_EQ(0u, out.output.rfind(c.startsWith, 0)) << shown << ": " << out.output;
        if (c.openWindow) {
            EXPECT_EQ("", out.output) << shown;
        }
    }
}

TEST(Arguments, WithoutADesktopVelkSaysSoInOneLine) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* platform;
        bool refused;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true},  // over ssh, on a console
        {"", "", nullptr, true},            // set but empty is no desktop either
        {nullptr, nullptr, "xcb", true},    // told to use X, which is not there
        {nullptr, nullptr, "wayland-egl", true},
        {":0", nullptr, nullptr, false},
        {nullptr, "wayland-0", nullptr, false},
        {nullptr, nullptr, "offscreen", false},  // Qt draws without a desktop
        {nullptr, nullptr, "vnc:size=800x600", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display ? c.display : "-") + " " +
                     (c.wayland ? c.wayland : "-") + " " + (c.platform ? c.platform : "-"));
        const std::string text = noDesktopText(c.display, c.wayland, c.platform);
        // Where kWindowsPaths is true every row must give an empty text, the refused ones too.
        if (!c.refused || kWindowsPaths) {
            EXPECT_EQ("", text);
            continue;
        }
        EXPECT_EQ(
            "velk: Velk needs a graphical desktop, and none is in reach here: neither "
            "DISPLAY nor WAYLAND_DISPLAY is set.\n",
            text);
    }
}

}  // namespace
}  // namespace velk
