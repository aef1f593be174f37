#include "session/folderreply.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/platform.h"
#include "support/fakes.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// home/mix holds the client; home/nested/mixminion is a folder named like the client that
// holds one of its own.
class FolderReply : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(inFolder(inFolder(home.path(), "nested"), kClientExe));
        fs::create_directory(mix);
        std::ofstream(inFolder(mix, kClientExe)) << "client";
        std::ofstream(inFolder(nested, kClientExe)) << "client";
        std::ofstream(inFolder(mix, "notes.txt")) << "not the client";
    }
    test::TempDir home;
    std::string prog = home.path() + kSep;  // the program folder, where relative replies lie
    std::string mix = inFolder(home.path(), "mix");
    std::string nested = inFolder(inFolder(home.path(), "nested"), kClientExe);
};

TEST_F(FolderReply, TakesTheFolderTheUserMeant) {
    const std::string sep(1, kSep);
    const std::string kCutShort("\0x", 2);
    struct Case {
        std::string reply, folder;
    };
    const Case cases[] = {
        {mix, mix},                                      // the folder as asked
        {mix + sep, mix},                                // a trailing separator
        {mix + sep + sep, mix},                          //   or two
        {inFolder(mix, kClientExe), mix},                // the client program itself
        {"\"" + inFolder(mix, kClientExe) + "\"", mix},  // copied as a path, in quotes
        {std::string("~") + sep + "mix", mix},           // under the home folder
        {std::string("~") + sep + "mix" + sep, mix},     //
        {std::string("~") + sep + "mix" + sep + kClientExe, mix},
        {"~", home.path()},
        {nested, nested},                                          // a folder named like the client
        {inFolder(nested, kClientExe), nested},                    //   and the client inside it
        {inFolder(mix, "notes.txt"), inFolder(mix, "notes.txt")},  // some other file: as typed
        {"~someone" + sep + "mix", "~someone" + sep + "mix"},      // another user's home
        {"/no/such/folder/", "/no/such/folder"},
        {sep, sep},  // the root stays the root
        // The system would see the client program without what follows the NUL.
        {inFolder(mix, kClientExe) + kCutShort, inFolder(mix, kClientExe) + kCutShort},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.folder, folderFromReply(c.reply, home.path(), prog)) << c.reply;
}

TEST_F(FolderReply, AHomeWithATrailingSeparatorGivesNoDoubleOne) {
    EXPECT_EQ(mix, folderFromReply(std::string("~") + kSep + "mix", home.path() + kSep, prog));
}

// Only Windows names folders from a server; on Linux "//server" is the folder /server.
TEST(NetworkFolder, IsOnlyAWindowsForm) {
    EXPECT_EQ(kWindowsPaths, isNetworkFolder(std::string(2, kSep) + "server" + kSep + "share"));
    EXPECT_FALSE(isNetworkFolder(std::string(1, kSep) + "server"));
}

TEST_F(FolderReply, WithoutAHomeTheTildeStays) {
    EXPECT_EQ("~/mix", folderFromReply("~/mix", "", prog));
}

// A relative reply is looked at in the program folder, not in the process's current folder,
// and stays relative.
TEST_F(FolderReply, ARelativeReplyIsTakenInTheProgramFolder) {
    const std::string sep(1, kSep);
    const std::string nestedName = std::string("nested") + sep + kClientExe;
    struct Case {
        std::string reply, folder;
    };
    const Case cases[] = {
        {"mix", "mix"},
        {"mix" + sep, "mix"},
        {"mix" + sep + kClientExe, "mix"},
        {nestedName, nestedName},
        {nestedName + sep + kClientExe, nestedName},
        {"mix" + sep + "notes.txt", "mix" + sep + "notes.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.folder, folderFromReply(c.reply, "", prog)) << c.reply;
}

}  // namespace
}  // namespace velk
