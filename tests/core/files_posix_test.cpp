// What the file layer makes on POSIX belongs to its owner alone, whatever the user's umask.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/files.h"
#include "support/anotheruser_posix.h"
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

TEST(CreatePrivateFile, IsTheOwnersAloneWhateverTheMask) {
    test::UsermaskOverride none(0);
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(createPrivateFile(dir.file("velkout.txt"), error)) << error;
    EXPECT_EQ(0600u, modeOf(dir.file("velkout.txt")));
}

// In a folder with the sticky bit that everyone may write to, another user's file under the
// name goes where Velk's user may take it away (root may), and stays with a reason elsewhere.
TEST(RemoveUnlessOwnFile, AnotherUsersFileGoesWhereItCanAndStaysWithAReasonWhereNot) {
    if (!test::canPlayOtherUsers()) GTEST_SKIP() << "only root can play another user";
    for (bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "as root" : "as an ordinary user");
        test::TempDir dir;
        ::chmod(dir.path().c_str(), 01777);
        const std::string planted = dir.file("velkout.txt");
        ASSERT_TRUE(test::asUser(test::kNobody, [&] {
            std::string error;
            EXPECT_TRUE(writePrivateFile(planted, "planted", error)) << error;
            ::chmod(planted.c_str(), 0666);
        }));
        const auto check = [&] {
            EXPECT_FALSE(inspectEntry(planted).own);
            std::string error;
            EXPECT_EQ(asRoot, removeUnlessOwnFile(planted, error));
            EXPECT_EQ(asRoot ? "" : std::strerror(EPERM), error);
            EXPECT_EQ(asRoot ? Entry::Missing : Entry::Regular, inspectEntry(planted).kind);
        };
        if (asRoot)
            check();
        else
            EXPECT_TRUE(test::asUser(test::kOrdinaryUser, check));
    }
}

}  // namespace
}  // namespace velk
