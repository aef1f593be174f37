/*
 * Tests overwriting and deleting on real files in temporary folders, from the inside out: the
 * table of pass bytes, then overwriteAndDelete and the things it refuses, then wipe, which adds
 * the questions and reports shown to the user. The tests of wipe first queue the message boxes
 * they expect, with the answers to give, on a fake prompter and then call run. The mnuqwipe and
 * exiting fields of the model decide whether a missing file is reported.
 */
#include "core/wipe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "support/fakes.h"

namespace velk {
namespace {

using test::msg;

// Drops readFile's result and error text; the comparison in the calling test judges the outcome.
std::string contents(const std::string& path) {
    std::string text, error;
    readFile(path, text, error);
    return text;
}

// Binary mode keeps the size exact on every platform. The stream is a temporary, so the file is
// closed when the statement ends, before a test wipes it.
void makeFile(const std::string& path, std::size_t size, char fill = 'm') {
    std::ofstream(path, std::ios::binary) << std::string(size, fill);
}

TEST(PassTable, FixedPatternsAndOneRandomByteFromTheSeed) {
    PassTable a = passTable(3600);
    EXPECT_EQ(0x17, a[0]);
    EXPECT_EQ(0x00, a[1]);
    EXPECT_EQ('=', a[2]);
    EXPECT_EQ(',', a[3]);
    EXPECT_EQ(0xFF, a[4]);
    EXPECT_EQ('#', a[5]);
    // The last byte has no fixed value to compare with, so the test asks only that the same seed
    // gives the same byte again.
    EXPECT_EQ(a[6], passTable(3600)[6]);  // seeded from the time of day
}

TEST(Overwrite, EveryByteOfEveryPassReachesTheFile) {
    test::TempDir dir;
    const PassTable passes = passTable(12345);
    // The last size is 1048576 + 3 = 1048579 bytes, an odd number, so writing in blocks of an even
    // size leaves a short one at the end.
    for (std::size_t size : {0u, 1u, 2u, 40000u, (1u << 20) + 3u}) {
        SCOPED_TRACE(size);
        const std::string path = dir.file("body.txt");
        makeFile(path, size);
        std::vector<int> seen;
        // The callback runs after each pass, while the file still exists at full length. Passes
        // count from 1 and the table from 0, so after pass 3 the whole file must hold passes[2],
        // which is '='.
        WipeOutcome out = overwriteAndDelete(path, passes, [&](int pass) {
            seen.push_back(pass);
            const std::string now = contents(path);
            // A failed ASSERT_EQ returns from the lambda only; the wipe itself goes on with the
            // next pass.
            ASSERT_EQ(size, now.size());
            EXPECT_EQ(std::string(size, static_cast<char>(passes[pass - 1])), now);
        });
        EXPECT_EQ(WipeStatus::Wiped, out.status);
        // This holds for the empty file too: all seven passes are announced although there is no
        // byte to write.
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7}), seen);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(Overwrite, RefusesFolders) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_EQ(WipeStatus::Failed, overwriteAndDelete(dir.file("folder"), passTable(0)).status);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
}

TEST(Overwrite, RefusesLinksAndLeavesTheirTargetAlone) {
    test::TempDir dir;
    makeFile(dir.file("target"), 10, 'k');
    std::error_code ec;
    std::filesystem::create_symlink(dir.file("target"), dir.file("link"), ec);
    if (ec) GTEST_SKIP() << "no symbolic link can be made here: " << ec.message();
    EXPECT_EQ(WipeStatus::Failed, overwriteAndDelete(dir.file("link"), passTable(0)).status);
    // symlink_status looks at the link itself, where a plain exists on the path would follow it to
    // the target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir.file("link"))));
    EXPECT_EQ(std::string(10, 'k'), contents(dir.file("target")));
}

// A second name may be another file of the user's, planted in a shared folder: overwriting it
// would destroy that file.
TEST(Overwrite, RefusesAFileWithASecondNameAndLeavesItWhole) {
    test::TempDir dir, elsewhere;
    makeFile(elsewhere.file("notes.txt"), 10, 'k');
    std::error_code ec;
    std::filesystem::create_hard_link(elsewhere.file("notes.txt"), dir.file("tmsg.txt"), ec);
    // The refusal tested below depends on the link count, so the test goes on only if the file
    // system reports both names.
    if (ec || inspectEntry(dir.file("tmsg.txt")).links != 2)
        GTEST_SKIP() << "no second name can be made here";
    const WipeOutcome out = overwriteAndDelete(dir.file("tmsg.txt"), passTable(0));
    EXPECT_EQ(WipeStatus::Failed, out.status);
    EXPECT_EQ(kSecondNameText, out.reason);
    // Both names lead to the same data, so a byte overwritten through the first name would show up
    // here.
    EXPECT_EQ(std::string(10, 'k'), contents(elsewhere.file("notes.txt")));
}

// Gives each test its own folder, fakes and model, so no queued message or setting carries over to
// the next test.
class Wipe : public ::testing::Test {
  protected:
    test::TempDir dir;
    test::Fakes f;
    MainModel model;
    // Built from dir, which therefore has to be declared before it. run reads it at the time of
    // the call, so a test may change it first.
    std::string path = dir.file("tmsg.txt");

    void run() { wipe(model, f.services, path); }
};

TEST_F(Wipe, AsksShowsTheLengthAndReports) {
    makeFile(path, 120);
    // The expected order is question, length, report. The two spaces before the number belong to
    // the text.
    f.prompter.expectAll({msg("File selected is " + path + "\r\n\r\nSure to wipe??", "Velk",
                              Buttons::YesNo, Icon::Critical, Answer::Yes),
                          msg("file is  120 bytes long"), msg(path + " Wiped")});
    run();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Wipe, LongFilesAreWipedToo) {
    // 40000 is above 32767, the largest signed 16-bit value, so a length kept in such a type would
    // go wrong here.
    makeFile(path, 40000);
    model.mnuqwipe = true;
    run();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Wipe, NoLeavesTheFileUntouched) {
    makeFile(path, 5);
    f.prompter.expect(msg("File selected is " + path + "\r\n\r\nSure to wipe??", "Velk",
                          Buttons::YesNo, Icon::Critical, Answer::No));
    run();
    EXPECT_EQ("mmmmm", contents(path));
}

TEST_F(Wipe, EmptyFileShowsZeroLength) {
    makeFile(path, 0);
    f.prompter.expectAll({msg("File selected is " + path + "\r\n\r\nSure to wipe??", "Velk",
                              Buttons::YesNo, Icon::Critical, Answer::Yes),
                          msg("file is  0 bytes long"), msg(path + " Wiped")});
    run();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Wipe, MissingFile) {
    // Of the four combinations, only a wipe that is neither quiet nor run while exiting reports
    // the missing file.
    struct Case {
        bool quiet;
        int exiting;
        bool reported;
    } cases[] = {{false, 0, true}, {false, 1, false}, {true, 0, false}, {true, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "quiet " << c.quiet << " exiting " << c.exiting);
        model.mnuqwipe = c.quiet;
        model.exiting = c.exiting;
        if (c.reported)
            f.prompter.expect(
                msg("Cannot Wipe File " + path + "\r\n\r\nFile Not found.", "Wipefile Error"));
        run();
        // Asked in each round, so a message that never came is blamed on its own case and not on a
        // later one.
        EXPECT_TRUE(f.prompter.done());
    }
}

TEST_F(Wipe, QuietWipeShowsNothing) {
    makeFile(path, 3);
    model.mnuqwipe = true;
    run();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Wipe, SomethingThatCannotBeWrittenIsReportedUnlessQuiet) {
    // A folder plays the part of something that is not a regular file. One message is queued for
    // two runs: the first must show it, the second is quiet and must not.
    path = dir.file("surbs");
    std::filesystem::create_directory(path);
    f.prompter.expect(
        msg("Cannot Wipe File " + path + "\r\n\r\nIt is not a regular file.", "Wipefile Error"));
    run();
    model.mnuqwipe = true;
    run();
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(Wipe, ABareNameIsTakenInTheCurrentFolder) {
    makeFile(dir.file("dolist.bat"), 4);
    // The bare name is looked up in the model's curdir; the test leaves the working folder of the
    // process alone. It calls wipe directly because run would pass the full path.
    model.curdir = dir.path();
    model.mnuqwipe = true;
    wipe(model, f.services, "dolist.bat");
    EXPECT_FALSE(std::filesystem::exists(dir.file("dolist.bat")));
}

}  // namespace
}  // namespace velk
