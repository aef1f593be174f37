// Saving settings that did not change leaves velk.ini as it is; anything a fresh write would
// leave otherwise gets the fresh write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/files.h"
#include "core/settings.h"
#include "support/fakes.h"

namespace velk {
namespace {

// lstat describes a link itself, not the file it points to. With stat, a velk.ini that was still a
// link to a regular file would pass the S_ISREG check below.
struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(0, ::lstat(path.c_str(), &st)) << path;
    return st;
}

class WriteIniAgain : public ::testing::Test {
  protected:
    // Each test starts from a file that writeini itself has made, with its inode kept in `first`.
    // The model isn't changed afterwards, so a later writeini has the same text to save.
    void SetUp() override {
        model.progdir = dir.path() + "/";
        model.mmdir = "/mix";
        model.to_addr.entries = {"a@b.example"};
        writeini(model, f.services);
        first = statOf(ini());
    }
    std::string ini() const { return dir.file("velk.ini"); }
    std::string text() const {
        std::string bytes, error;
        EXPECT_TRUE(readFile(ini(), bytes, error)) << error;
        return bytes;
    }

    test::TempDir dir;
    test::Fakes f;
    MainModel model;
    struct stat first {};
};

TEST_F(WriteIniAgain, LeavesAnUnchangedFileAsItIs) {
    const std::string before = text();
    writeini(model, f.services);
    EXPECT_EQ(first.st_ino, statOf(ini()).st_ino);  // not written anew and renamed over it
    EXPECT_EQ(before, text());
}

TEST_F(WriteIniAgain, WritesAnewWhatDiffersInAnyWay) {
    const std::string wanted = text();
    struct Case {
        const char* name;
        void (*change)(const std::string& ini);
    };
    // The changes are applied one after another to the same file, so each relies on the write
    // before it having put velk.ini right. The last three leave the bytes alone and alter only the
    // mode, the number of names or the kind of entry, so comparing text would not be enough to
    // notice them.
    const Case cases[] = {
        {"another byte", [](const std::string& ini) { std::ofstream(ini, std::ios::app) << "x"; }},
        {"one byte less",
         [](const std::string& ini) {
             std::string bytes, error;
             ASSERT_TRUE(readFile(ini, bytes, error));
             std::ofstream(ini, std::ios::binary | std::ios::trunc) << bytes.substr(1);
         }},
        {"readable by others", [](const std::string& ini) { ::chmod(ini.c_str(), 0644); }},
        {"a second name",
         [](const std::string& ini) { ::link(ini.c_str(), (ini + ".2").c_str()); }},
        {"a link to a copy",
         [](const std::string& ini) {
             ::rename(ini.c_str(), (ini + ".copy").c_str());
             ::symlink((ini + ".copy").c_str(), ini.c_str());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(ini());
        writeini(model, f.services);
        const struct stat now = statOf(ini());
        EXPECT_TRUE(S_ISREG(now.st_mode));
        EXPECT_EQ(0600u, now.st_mode & 07777);
        // A second name shares the inode, so writing in place would leave the count at 2. Only a
        // new file renamed over the old name brings it back to 1.
        EXPECT_EQ(1u, now.st_nlink);
        EXPECT_EQ(wanted, text());
        ::unlink((ini() + ".2").c_str());
        ::unlink((ini() + ".copy").c_str());
    }
}

}  // namespace
}  // namespace velk
