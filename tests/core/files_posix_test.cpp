// What the file layer makes on POSIX belongs to its owner alone, whatever the user's umask.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/files.h"
#include "support/fakes.h"
#include "support/usermask_posix.h"

namespace velk {
namespace {

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(0, ::lstat(path.c_str(), &st)) << path;
    return st.st_mode & 07777;
}

TEST(MakeFolder, EveryFolderItMakesIsTheOwnersAloneAndAnOldOneKeepsItsMode) {
    test::UsermaskOverride usual(022);
    test::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    std::string error;
    ASSERT_TRUE(makeFolder(dir.file("config/velk"), error)) << error;
    EXPECT_EQ(0700u, modeOf(dir.file("config")));
    EXPECT_EQ(0700u, modeOf(dir.file("config/velk")));
    EXPECT_EQ(0755u, modeOf(dir.path()));
    ASSERT_TRUE(makeFolder(dir.path(), error)) << error;
    EXPECT_EQ(0755u, modeOf(dir.path()));
}

}  // namespace
}  // namespace velk
