// The file layer writes Velk's own files without ever writing through a link.
#include "core/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/fakes.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace velk {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const std::string& path) {
    std::string text, error;
    readFile(path, text, error);
    return text;
}

bool plantLink(const std::string& path, const std::string& to) {
    std::error_code ec;
    fs::create_symlink(to, path, ec);
    return !ec;
}

bool plantSecondName(const std::string& path, const std::string& of) {
    std::error_code ec;
    fs::create_hard_link(of, path, ec);
    // A system that does not count a file's names cannot tell a second one from a file. The
    // file layer's own count: std::filesystem gives 1 on Windows whatever the file has.
    return !ec && inspectEntry(of).links == 2;
}

// `victim` is a file elsewhere that must keep its bytes whatever stands under the name.
struct Planting {
    const char* what;
    std::function<bool(const std::string& path, const std::string& victim)> plant;
    bool symbolic = false;
};

#ifdef _WIN32
// Windows lets only some users make symbolic links, and wine nobody.
constexpr bool kLinksAlwaysPlant = false;
#else
constexpr bool kLinksAlwaysPlant = true;
#endif

// Plants the entry; false, with a failure where the system should have allowed it, when it
// could not be made.
bool planted(const Planting& c, const std::string& path, const std::string& victim) {
    if (c.plant(path, victim)) return true;
    if (!c.symbolic || kLinksAlwaysPlant) ADD_FAILURE() << "could not plant it";
    return false;
}

const std::vector<Planting>& oddEntries() {
    static const std::vector<Planting> all = {
        {"a link to a file", plantLink, true},
        {"a link to nowhere",
         [](const std::string& path, const std::string& victim) {
             return plantLink(path, victim + ".new");
         },
         true},
        {"a second name of a file", plantSecondName},
#ifndef _WIN32
        {"a pipe", [](const std::string& path,
                      const std::string&) { return ::mkfifo(path.c_str(), 0600) == 0; }},
#endif
    };
    return all;
}

TEST(WritePrivateFile, CreatesOrReplacesAFileOfItsOwn) {
    for (bool older : {false, true}) {
        SCOPED_TRACE(older ? "over an older file" : "anew");
        test::TempDir dir;
        const std::string path = dir.file("tmsg.txt");
        if (older) {
            std::ofstream(path) << "an older and much longer message";
            fs::permissions(path,
                            fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        }
        std::string error;
        ASSERT_TRUE(writePrivateFile(path, "body\r\n", error)) << error;
        EXPECT_EQ("body\r\n", contentsOf(path));
#ifndef _WIN32
        EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
                  fs::status(path).permissions() & fs::perms::mask);
#endif
    }
}

TEST(WritePrivateFile, NeverWritesThroughALink) {
    for (const Planting& c : oddEntries()) {
        SCOPED_TRACE(c.what);
        test::TempDir dir, elsewhere;
        const std::string path = dir.file("tmsg.txt");
        const std::string victim = elsewhere.file("victim");
        std::ofstream(victim) << "precious";
        if (!planted(c, path, victim)) continue;
        std::string error;
        // Refused, or written as a file of its own in the entry's place: never through it.
        if (writePrivateFile(path, "body\r\n", error)) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
            EXPECT_EQ(1u, fs::hard_link_count(path));
            EXPECT_EQ("body\r\n", contentsOf(path));
        } else {
            EXPECT_FALSE(error.empty());
        }
        EXPECT_EQ("precious", contentsOf(victim));
        EXPECT_FALSE(fs::exists(victim + ".new"));
    }
}

TEST(RemoveUnlessOwnFile, TakesAwayTheOddEntryAndNothingBehindIt) {
    for (const Planting& c : oddEntries()) {
        SCOPED_TRACE(c.what);
        test::TempDir dir, elsewhere;
        const std::string path = dir.file("tempfile.tmp");
        const std::string victim = elsewhere.file("victim");
        std::ofstream(victim) << "precious";
        if (!planted(c, path, victim)) continue;
        std::string error;
        EXPECT_TRUE(removeUnlessOwnFile(path, error)) << error;
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        EXPECT_EQ("precious", contentsOf(victim));
    }
    test::TempDir dir;
    std::ofstream(dir.file("own")) << "stays";
    std::string error;
    EXPECT_TRUE(removeUnlessOwnFile(dir.file("own"), error));
    EXPECT_TRUE(removeUnlessOwnFile(dir.file("missing"), error));
    EXPECT_EQ("stays", contentsOf(dir.file("own")));
}

// Another program writes into it: whatever stood under the name would be written through.
TEST(CreatePrivateFile, MakesANewEmptyFileAndTakesNothingThatStandsThere) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(createPrivateFile(dir.file("tempfile.tmp"), error)) << error;
    EXPECT_EQ(Entry::Regular, inspectEntry(dir.file("tempfile.tmp")).kind);
    EXPECT_EQ(0, inspectEntry(dir.file("tempfile.tmp")).size);
    if (kOwnerOnlyFiles) {
        EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
                  fs::status(dir.file("tempfile.tmp")).permissions());
    }
    EXPECT_FALSE(createPrivateFile(dir.file("tempfile.tmp"), error));
    EXPECT_FALSE(error.empty());

    for (const Planting& c : oddEntries()) {
        SCOPED_TRACE(c.what);
        test::TempDir there, elsewhere;
        const std::string path = there.file("velkout.txt");
        const std::string victim = elsewhere.file("victim");
        std::ofstream(victim) << "precious";
        if (!planted(c, path, victim)) continue;
        error.clear();
        EXPECT_FALSE(createPrivateFile(path, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ("precious", contentsOf(victim));
        EXPECT_FALSE(fs::exists(victim + ".new"));
    }
}

TEST(WritePrivateFile, AFolderUnderTheNameStaysAndTheWriteFails) {
    test::TempDir dir;
    fs::create_directory(dir.file("tmsg.txt"));
    std::ofstream(dir.file("tmsg.txt/inside")) << "kept";
    std::string error;
    EXPECT_FALSE(writePrivateFile(dir.file("tmsg.txt"), "body", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ("kept", contentsOf(dir.file("tmsg.txt/inside")));
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// The SURB lists show the folder's regular files with the suffix, sorted; a link is not one,
// wherever it leads: someone else may have put it there, pointing at any file of the user's.
TEST(ListFiles, NamesTheRegularFilesWithTheSuffixInOrder) {
    test::TempDir dir;
    for (const char* name : {"b.srb", "a.srb", "c.srb.txt", "notes.txt", ".srb"})
        std::ofstream(dir.file(name)) << "x";
    fs::create_directory(dir.file("folder.srb"));
    plantLink(dir.file("link.srb"), dir.file("a.srb"));
    plantLink(dir.file("nowhere.srb"), dir.file("gone.srb"));
    plantLink(dir.file("tofolder.srb"), dir.file("folder.srb"));
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(dir.file("pipe.srb").c_str(), 0600), 0);
#endif
    const std::vector<std::string> expected = {".srb", "a.srb", "b.srb"};
    EXPECT_EQ(listFiles(dir.path(), ".srb"), expected);
    EXPECT_EQ(listFiles(dir.file("missing"), ".srb"), std::vector<std::string>{});
    // A reply block list leaves out a file that holds nothing, as one that a failed client
    // run left behind.
    std::ofstream(dir.file("empty.srb")).flush();
    EXPECT_EQ(listOwnFiles(dir.path(), ".srb"), expected);
}

// A root is the one folder that ends in its separator ("C:\\"; "C:" alone is the current folder
// on drive C): a name joins it without a second one.
TEST(InFolder, ARootKeepsItsOneSeparator) {
    const std::string root = kSep == '\\' ? "C:\\" : "/";
    EXPECT_EQ(root + "tmsg.txt", inFolder(root, "tmsg.txt"));
    EXPECT_EQ(root + "tmsg.txt", resolvePath(root, "tmsg.txt"));
    const std::string folder = root + "mix";
    EXPECT_EQ(folder + kSep + "tmsg.txt", inFolder(folder, "tmsg.txt"));
    EXPECT_EQ(folder + kSep + "tmsg.txt", resolvePath(folder, "tmsg.txt"));
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// A file beyond the limit is refused before a byte of it is read, wherever it stands; one at
// the limit is read whole.
TEST(ReadFile, TakesFilesUpToTheLimitOnly) {
    test::TempDir dir;
    const std::string path = dir.file("tempfile.tmp");
    std::ofstream(path, std::ios::binary) << "x";
    for (std::int64_t size : {kReadLimit + 1, kReadLimit}) {
        SCOPED_TRACE(size);
        fs::resize_file(path, static_cast<std::uintmax_t>(size));
        std::string text, error;
        const bool read = readFile(path, text, error);
        EXPECT_EQ(size <= kReadLimit, read) << error;
        EXPECT_EQ(read ? "" : tooLargeText(kReadLimit), error);
        EXPECT_EQ(read ? size : 0, static_cast<std::int64_t>(text.size()));
    }
}

}  // namespace
}  // namespace velk
