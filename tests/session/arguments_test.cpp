/*
 * Feeds argument lists to readArguments and checks whether the window should open and what text is
 * to be printed.
 */
#include "session/arguments.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(Arguments, VersionAndHelpPrintAndEnd) {
    // Matching is exact, so "--versions" opens the window like an unknown option.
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
        // rfind from position 0 tests for a prefix. An empty prefix fits anything, hence the
        // separate check below.
        EXPECT_EQ(0u, out.output.rfind(c.startsWith, 0)) << shown << ": " << out.output;
        if (c.openWindow) {
            EXPECT_EQ("", out.output) << shown;
        }
    }
}

}  // namespace
}  // namespace velk
