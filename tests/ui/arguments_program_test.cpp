// The options answered by the program itself, where no display is needed: with the window
// system out of reach, opening a window would fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
    std::string out;
    int status;
};

ProgramRun runProgram(const std::string& args) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" +
                                std::string(VELK_PROGRAM) + "' " + args + " 2>/dev/null";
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

}  // namespace
