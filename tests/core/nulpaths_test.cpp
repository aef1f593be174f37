// A path that holds a NUL names no file: the system would see only the bytes before it, a file
// Velk never meant. Every call of the file layer and the wipe refuses such a path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/wipe.h"
#include "support/fakes.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// `path` with a NUL and more after it.
std::string cut(const std::string& path) { return path + std::string("\0x", 2); }

std::string contentsOf(const std::string& path) {
    std::string text, error;
    readFile(path, text, error);
    return text;
}

class NulPath : public ::testing::Test {
  protected:
    test::TempDir dir;
    const std::string victim = dir.file("victim.txt");
    const std::string folder = dir.file("folder");

    void SetUp() override {
        std::ofstream(victim, std::ios::binary) << "precious";
        fs::create_directory(folder);
        std::ofstream(inFolder(folder, "inside.srb")) << "block";
    }
    void TearDown() override {
        EXPECT_EQ("precious", contentsOf(victim));
        EXPECT_EQ("block", contentsOf(inFolder(folder, "inside.srb")));
    }
};

TEST_F(NulPath, LookingFindsNothing) {
    EXPECT_FALSE(fileExists(cut(victim)));
    EXPECT_FALSE(isDirectory(cut(folder)));
    EXPECT_EQ(Entry::Missing, inspectEntry(cut(victim)).kind);
    EXPECT_FALSE(entryExists(cut(folder)));
    EXPECT_TRUE(listFiles(cut(folder), "").empty());
}

TEST_F(NulPath, ReadingWritingAndMovingFailWithAReason) {
    struct Case {
        const char* what;
        std::function<bool(std::string& error)> call;
    };
    std::string read;
    const Case cases[] = {
        {"read", [&](std::string& e) { return readFile(cut(victim), read, e); }},
        {"private write", [&](std::string& e) { return writePrivateFile(cut(victim), "x", e); }},
        {"atomic write",
         [&](std::string& e) { return writeFileAtomically(cut(dir.file("velk.ini")), "x", e); }},
        {"new folder", [&](std::string& e) { return makeFolder(cut(dir.file("made")), e); }},
        {"new folder inside",
         [&](std::string& e) { return makeFolder(cut(folder) + kSep + "made", e); }},
        {"rename from",
         [&](std::string& e) { return renameEntry(cut(victim), dir.file("to"), e); }},
        {"rename to", [&](std::string& e) { return renameEntry(dir.file("to"), cut(victim), e); }},
        {"remove", [&](std::string& e) { return removeUnlessOwnFile(cut(victim), e); }},
        {"new empty file",
         [&](std::string& e) { return createPrivateFile(cut(dir.file("tempfile.tmp")), e); }},
    };
    std::ofstream(dir.file("to")) << "moved";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(c.call(error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ("", read);
    EXPECT_EQ("moved", contentsOf(dir.file("to")));
    EXPECT_FALSE(entryExists(dir.file("velk.ini")));
    EXPECT_FALSE(entryExists(dir.file("made")));
    EXPECT_FALSE(entryExists(inFolder(folder, "made")));
    // No temporary copy of a write was left beside the name either.
    EXPECT_EQ((std::vector<std::string>{"to", "victim.txt"}), listFiles(dir.path(), ""));
}

TEST_F(NulPath, TheWipeLeavesTheFileBeforeTheNulAlone) {
    EXPECT_NE(WipeStatus::Wiped, overwriteAndDelete(cut(victim), passTable(0)).status);

    for (bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "quiet" : "asking");
        test::Fakes f;
        MainModel model;
        model.mnuqwipe = quiet;
        model.exiting = 1;  // as at File | Exit: a file that is not there goes without a word
        wipe(model, f.services, cut(victim));
        model.curdir = dir.path();
        wipe(model, f.services, std::string("victim.txt\0x", 12));
    }
}

}  // namespace
}  // namespace velk
