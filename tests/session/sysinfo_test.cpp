// System Info: the registry's tool, the desktop's tool on PATH, or the one message.
#include "session/sysinfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "client/launcher.h"
#include "core/desktop.h"
#include "core/platform.h"
#include "support/fakes.h"
#include "support/standin.h"

namespace velk {
namespace {

using test::msg;

const std::string kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// A registry holding only the given "key|value" entries under HKEY_LOCAL_MACHINE.
RegistryLookup registryOf(std::map<std::string, std::string> values) {
    // The map is captured by value, so the lookup stays usable after the argument is gone.
    return [values](RegistryRoot root, const std::string& key, const std::string& value,
                    std::string& text) {
        auto it = values.find(key + "|" + value);
        if (root != RegistryRoot::LocalMachine || it == values.end()) {
            text.clear();
            return false;
        }
        text = it->second;
        return true;
    };
}

class SysInfo : public ::testing::Test {
  protected:
    // Declared before `path`, whose initializer reads it; destruction runs in reverse, so the PATH
    // override ends before the folder is removed.
    test::TempDir dir;
    test::Fakes f;
    // No desktop tool unless a test puts one there.
    test::PathOverride path{dir.path()};
};

TEST_F(SysInfo, WithNothingFoundTheOneMessageShows) {
    // Where the desktop's tools stand in for the registry's, the box names their packages. A
    // relative entry or the empty one would be the folder the tool starts in.
    const test::PathOverride tools(":.:" + dir.path());
    f.prompter.expect(msg(test::kShellStandIns
                              ? std::string(kSysInfoUnavailable) +
                                    "\r\n\r\nNo system information program (hardinfo2, "
                                    "hardinfo, kinfocenter or gnome-system-monitor) was found in "
                                    "the folders of PATH.\r\n\r\nEach comes with the package of "
                                    "its name."
                              : std::string(kSysInfoUnavailable)));
    StartSysInfo(f.services, registryOf({}));
    EXPECT_TRUE(f.launcher.launches.empty());
}

TEST_F(SysInfo, TheSecondKeyCountsOnlyWhenItsFolderHoldsTheTool) {
    const std::string folder = dir.file("MS Info");
    std::filesystem::create_directory(folder);
    RegistryLookup registry = registryOf({{kLocationKey + "|MSINFO", folder}});

    f.prompter.expect(msg(noSysInfoToolText()));
    StartSysInfo(f.services, registry);
    EXPECT_TRUE(f.launcher.launches.empty());

    std::ofstream(inFolder(folder, "MSINFO32.EXE")) << "tool";
    StartSysInfo(f.services, registry);
    ASSERT_EQ(f.launcher.launches.size(), 1u);
    // Quoted, so the blank in the folder's name cannot start another program.
    EXPECT_EQ(f.launcher.launches[0].commandLine, "\"" + inFolder(folder, "MSINFO32.EXE") + "\"");
    EXPECT_EQ(f.launcher.launches[0].style, desktopStyle());
}

TEST_F(SysInfo, TheFirstKeyIsLaunchedAsItsTextSays) {
    const std::string tool = dir.file("msinfo32.exe");
    std::ofstream(tool) << "tool";
    // A path that names a file is quoted; any other text goes as the command line it is.
    for (auto [text, line] :
         {std::pair{tool, tool},
          std::pair{std::string("msinfo32 /report x"), std::string("msinfo32 /report x")}}) {
        // Both rounds share one recorder; without this the second would count two launches.
        f.launcher.launches.clear();
        StartSysInfo(f.services, registryOf({{kMsinfoKey + "|PATH", text},
                                             {kLocationKey + "|MSINFO", dir.path()}}));
        ASSERT_EQ(f.launcher.launches.size(), 1u);
        EXPECT_EQ(f.launcher.launches[0].commandLine, line);
    }
}

// The recorder notes a launch before returning its failure, so a count of one shows that the
// command was tried once and nothing else after it.
TEST_F(SysInfo, ALaunchThatFailsEndsInTheSameMessage) {
    f.launcher.result = {false, "not a program"};
    f.prompter.expect(msg(kSysInfoUnavailable));
    StartSysInfo(f.services, registryOf({{kMsinfoKey + "|PATH", "C:\\gone\\msinfo32.exe"}}));
    EXPECT_EQ(f.launcher.launches.size(), 1u);
}

TEST_F(SysInfo, ADesktopToolOnPathIsStartedWhenTheRegistryNamesNone) {
    if (!test::kShellStandIns) GTEST_SKIP() << "the desktop programs played here are Linux ones";
    const std::string bin = dir.file("bin dir");
    std::filesystem::create_directory(bin);
    test::writeStandIn(bin, "kinfocenter");
    // Hides the fixture's override until the test ends. The blank in "bin dir" also makes the
    // tool's path one that must survive the command line whole.
    const test::PathOverride tools(bin);
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    Services services{f.prompter, *launcher, f.clipboard, f.clock};

    StartSysInfo(services);

    EXPECT_TRUE(test::waitForStandIn(bin, "kinfocenter")) << "the tool was never started";
}

TEST_F(SysInfo, TheFirstDesktopToolInOrderWins) {
    if (!test::kShellStandIns) GTEST_SKIP() << "the desktop programs played here are Linux ones";
    // The tool expected to win is written second, so creation order cannot explain the result.
    for (const char* name : {"gnome-system-monitor", "hardinfo"})
        test::writeStandIn(dir.path(), name);
    StartSysInfo(f.services, registryOf({}));
    ASSERT_EQ(f.launcher.launches.size(), 1u);
    EXPECT_EQ(f.launcher.launches[0].commandLine, dir.file("hardinfo"));
}

}  // namespace
}  // namespace velk
