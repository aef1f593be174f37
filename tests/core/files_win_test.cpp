// The Windows file layer: UTF-8 paths reach the system as UTF-16, whatever the code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files.h"
#include "core/wipe.h"
#include "support/fakes.h"

namespace velk {
namespace {

// "Velk é Ж": the Cyrillic letter has no place in the ANSI code page, so a path that went
// through it could not even be named.
const std::string kFolderName = "Velk \xc3\xa9 \xd0\x96";

TEST(WindowsFiles, AFolderNamedOutsideTheCodePageWorksThroughout) {
    test::TempDir dir;
    const std::string folder = dir.file(kFolderName);
    std::string error;
    ASSERT_TRUE(makeFolder(folder, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(test::u8path(folder)));
    EXPECT_TRUE(isDirectory(folder));

    const std::string file = inFolder(folder, "tmsg.txt");
    ASSERT_TRUE(writePrivateFile(file, "line\r\n", error)) << error;
    ASSERT_TRUE(writeFileAtomically(inFolder(folder, "velk.ini"), "a\r\n", error)) << error;
    std::string back;
    ASSERT_TRUE(readFile(file, back, error)) << error;
    EXPECT_EQ(back, "line\r\n");  // binary: no CR CR LF
    EXPECT_TRUE(fileExists(file));
    EXPECT_EQ(inspectEntry(file).size, 6);

    EXPECT_EQ(WipeStatus::Wiped, overwriteAndDelete(file, passTable(1)).status);
    EXPECT_FALSE(fileExists(file));
}

TEST(WindowsFiles, TheSurbListingIgnoresTheCaseOfTheExtension) {
    test::TempDir dir;
    std::string error;
    for (const char* name : {"b.srb", "A.SRB", "c.Srb", "d.srbx", "e.txt"})
        ASSERT_TRUE(writePrivateFile(dir.file(name), "x", error)) << error;
    ASSERT_TRUE(makeFolder(dir.file("f.srb"), error));
    EXPECT_EQ(listFiles(dir.path(), ".srb"), (std::vector<std::string>{"A.SRB", "b.srb", "c.Srb"}));
}

TEST(WindowsFiles, PathsFromTheDriveOrTheRootStayAsTheyAre) {
    const struct {
        const char* name;
        const char* resolved;
    } cases[] = {
        {"tempfile.tmp", "C:\\mix\\tempfile.tmp"},
        {"sub\\x.txt", "C:\\mix\\sub\\x.txt"},
        {"D:\\other\\x.txt", "D:\\other\\x.txt"},
        {"\\root\\x.txt", "\\root\\x.txt"},
        {"\\\\server\\share\\x.txt", "\\\\server\\share\\x.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(resolvePath("C:\\mix", c.name), c.resolved) << c.name;
}

TEST(WindowsFiles, TheProgramFolderIsTheTestProgramsOwn) {
    wchar_t path[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring own(path, n);
    const std::string folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_EQ(test::u8path(folder).wstring(), own.substr(0, own.rfind(L'\\') + 1));
}

}  // namespace
}  // namespace velk
