// The options answered by the program itself, where no display is needed: with the window
// system out of reach, opening a window would fail.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
    std::string out;
    int status;
};

// With neither display variable set; `platform` is QT_QPA_PLATFORM (empty: unset).
ProgramRun runProgram(const std::string& args, const std::string& platform = "xcb",
                      const std::string& streams = "2>/dev/null") {
    const std::string qpa = platform.empty() ? "-u QT_QPA_PLATFORM" : "QT_QPA_PLATFORM=" + platform;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + qpa + " '" +
                                std::string(VELK_PROGRAM) + "' " + args + " " + streams;
    ProgramRun result{"", -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buf[512];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) result.out.append(buf, n);
    result.status = pclose(pipe);
    return result;
}

TEST(ProgramOptions, VersionAndHelpNeedNoWindow) {
    const ProgramRun version = runProgram("--version");
    EXPECT_EQ(0, version.status);
    EXPECT_EQ("Velk 1.2.1-Beta\n", version.out);
    const ProgramRun help = runProgram("--help");
    EXPECT_EQ(0, help.status);
    EXPECT_NE(std::string::npos, help.out.find("--version")) << help.out;
}

// Over ssh or on a console: one line that says why, and status 1, not Qt's abort.
TEST(ProgramOptions, WithoutADesktopVelkSaysSoAndEndsWithOne) {
    for (const char* platform : {"", "xcb"}) {
        SCOPED_TRACE(platform);
        const ProgramRun run = runProgram("", platform, "2>&1 </dev/null");
        EXPECT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(1, WEXITSTATUS(run.status));
        EXPECT_EQ(
            "velk: Velk needs a graphical desktop, and none is in reach here: neither "
            "DISPLAY nor WAYLAND_DISPLAY is set.\n",
            run.out);
    }
}

}  // namespace
