// The Windows file layer: UTF-8 paths reach the system as UTF-16, whatever the code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files.h"
#include "core/widen.h"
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

// From MAX_PATH characters on a path goes to the system in the extended form, which every
// Windows takes whatever its long-path setting; the characters a caller adds (the temporary
// name beside a saved file) count, so a save whose file fits never fails for its copy.
TEST(WindowsFiles, LongPathsGoInTheExtendedFormCountingWhatIsAdded) {
    const std::string folder = "C:\\" + std::string(240, 'a');
    const std::string file = folder + "\\velk.ini";
    EXPECT_EQ(systemPath(file), widen(file));
    EXPECT_EQ(systemPath(file, 20), L"\\\\?\\" + widen(file));
    EXPECT_EQ(systemPath(file + std::string(20, 'b')),
              L"\\\\?\\" + widen(file) + std::wstring(20, L'b'));
    const std::string share = "\\\\server\\share\\" + std::string(250, 'c');
    EXPECT_EQ(systemPath(share), L"\\\\?\\UNC\\server\\share\\" + std::wstring(250, L'c'));
    const std::string extended = "\\\\?\\" + file + std::string(20, 'b');
    EXPECT_EQ(systemPath(extended), widen(extended));
    // Folded to a full path first: the extended form takes no "." or "/".
    EXPECT_EQ(systemPath(folder + "\\.\\x/velk.ini", 20),
              L"\\\\?\\" + widen(folder) + L"\\x\\velk.ini");
}

TEST(WindowsFiles, ASaveWhoseTemporaryNamePassesMaxPathKeepsItsFile) {
    test::TempDir dir;
    std::string folder = dir.path() + "\\";
    folder += std::string(MAX_PATH - 1 - folder.size() - 10, 'd');
    ASSERT_TRUE(::CreateDirectoryW(widen(folder).c_str(), nullptr) ||
                ::GetLastError() == ERROR_ALREADY_EXISTS);
    const std::string file = folder + "\\velk.ini";
    ASSERT_LT(file.size(), static_cast<std::size_t>(MAX_PATH));
    std::string error, text;
    ASSERT_TRUE(writeFileAtomically(file, "saved", error)) << error;
    ASSERT_TRUE(readFile(file, text, error)) << error;
    EXPECT_EQ(text, "saved");
    EXPECT_EQ(listFiles(folder, ""), std::vector<std::string>{"velk.ini"});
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
