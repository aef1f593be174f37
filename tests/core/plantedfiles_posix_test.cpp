// What someone else can put under a name Velk reads or wipes, beyond what a link can do: a
// pipe, which would hold the program until someone writes into it or reads from it, and a link
// to a device that never ends. Each is refused at once, and nothing is written into it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/files.h"
#include "core/wipe.h"
#include "support/fakes.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

struct Odd {
    const char* what;
    int (*plant)(const char* path);
    const char* reason;
};

const Odd kOdd[] = {
    {"a pipe", [](const char* path) { return ::mkfifo(path, 0600); }, kNotRegularText},
    {"a link to /dev/zero", [](const char* path) { return ::symlink("/dev/zero", path); },
     kLinkText},
    {"a folder", [](const char* path) { return ::mkdir(path, 0700); }, kNotRegularText},
};

TEST(ReadFile, RefusesAPipeADeviceAndAFolderAtOnce) {
    for (const Odd& c : kOdd) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir.file("velkout.txt");
        ASSERT_EQ(0, c.plant(path.c_str()));
        std::string text, error;
        EXPECT_FALSE(readFile(path, text, error));
        EXPECT_EQ(c.reason, error);
        EXPECT_EQ("", text);
    }
}

TEST(Overwrite, RefusesAPipeAtOnceAndLeavesItThere) {
    test::TempDir dir;
    const std::string path = dir.file("tmsg.txt");
    ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600));
    const WipeOutcome out = overwriteAndDelete(path, passTable(0));
    EXPECT_EQ(WipeStatus::Failed, out.status);
    EXPECT_EQ(kNotRegularText, out.reason);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
}

}  // namespace
}  // namespace velk
