// Programs someone else puts where Velk starts its helpers: the Mixminion folder, which other
// users may be able to write to, and folders that a relative entry of PATH would name there.
// None of them is ever started; only a program found by an absolute path is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/commandline.h"
#include "client/launcher.h"
#include "core/files.h"
#include "core/platform.h"
#include "support/anotheruser_posix.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/standin.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// A Mixminion folder everyone may add names to, and a PATH whose absolute folder holds none of
// the programs asked for, beside entries that would mean the folder a program starts in.
struct SharedMixminionFolder {
    SharedMixminionFolder() : mmdir(dir.file("shared")), bin(dir.file("bin")) {
        fs::create_directory(mmdir);
        ::chmod(mmdir.c_str(), 01777);
        fs::create_directory(bin);
    }
    test::TempDir dir;
    std::string mmdir, bin;
    test::PathOverride path{":.:" + bin};
};

class PlantedPrograms : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::canPlayOtherUsers()) GTEST_SKIP() << "only root can play another user";
    }
};

// The opener, the system information tool or the terminal, asked for by its bare name, is not
// taken from the Mixminion folder it would run in.
TEST_F(PlantedPrograms, ABareNameIsNeverTakenFromTheMixminionFolder) {
    for (const char* name : {"xdg-open", "hardinfo", "x-terminal-emulator", kClientExe}) {
        SCOPED_TRACE(name);
        SharedMixminionFolder shared;
        ASSERT_TRUE(test::asUser(test::kNobody, [&] { test::writeStandIn(shared.mmdir, name); }));
        std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);

        const LaunchResult r =
            launcher->launch(std::string(name) + " x.txt", shared.mmdir, WindowStyle::Hidden);

        EXPECT_FALSE(r.ok);
        EXPECT_EQ(std::string(name) + ": " + std::strerror(ENOENT), r.error);
    }
}

// A relative entry of PATH names a folder only once a program runs somewhere: Velk's terminal
// would be the one of that name wherever the client starts. So such an entry is passed over and
// the client runs unseen, as on a desktop with no terminal.
TEST(RelativePathEntries, NeverGiveTheTerminal) {
    test::TempDir dir;
    const std::string mmdir = dir.file("Mixminion");
    fs::create_directory(mmdir);
    test::installFakeClient(mmdir);
    const std::string rel = dir.file("rel");
    fs::create_directory(rel);
    test::writeStandIn(rel, "x-terminal-emulator");
    const test::PathOverride path(fs::relative(rel, fs::current_path()).string());
    const test::EnvironmentOverride display("DISPLAY", std::string(":99"));
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(true);

    const LaunchResult r = launcher->launch(quoteArg(inFolder(mmdir, kClientExe)) + " send", mmdir,
                                            WindowStyle::NormalFocus);

    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.unseen);
    EXPECT_FALSE(test::waitForCall(mmdir, "send").empty());
    EXPECT_FALSE(fileExists(inFolder(rel, "x-terminal-emulator.called")));
}

}  // namespace
}  // namespace velk
