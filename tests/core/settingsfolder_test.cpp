/*
 * Checks which folder is chosen for settings, at two levels. The first test feeds plain strings to
 * settingsFolderFor, so none of the paths in its table has to exist. The others call
 * settingsFolder on a temporary folder and look at what it created. Both functions take the
 * program's folder, the install folder, and the XDG and home values, in that order, and the
 * expected results end in a separator.
 */
#include "core/settingsfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files.h"
#include "support/fakes.h"

namespace velk {
namespace {

TEST(SettingsFolder, InstalledCopiesUseTheConfigFolderOthersKeepThemBesideThemselves) {
    // The table spells its paths with '/', so its expected strings fit only where kSep is '/'.
    if (kSep != '/') GTEST_SKIP() << "only a Linux install has a folder of its own for settings";
    struct Case {
        const char* what;
        // The fields stand in argument order. "/opt/velk//bin/" and "/opt/velk/bin/" must count as
        // one folder, and "/x/" then gives "/x/velk/" without a doubled slash.
        std::string program, installed, xdg, home, expected;
    } cases[] = {
        {"installed, XDG_CONFIG_HOME set", "/usr/bin/", "/usr/bin", "/home/ann/cfg", "/home/ann",
         "/home/ann/cfg/velk/"},
        {"installed, XDG_CONFIG_HOME unset", "/usr/bin/", "/usr/bin", "", "/home/ann",
         "/home/ann/.config/velk/"},
        {"installed, XDG_CONFIG_HOME relative, so ignored", "/usr/bin/", "/usr/bin", "cfg",
         "/home/ann/", "/home/ann/.config/velk/"},
        {"installed, spelled another way", "/opt/velk//bin/", "/opt/velk/bin/", "/x/", "/home/ann",
         "/x/velk/"},
        {"build folder, XDG_CONFIG_HOME set", "/home/ann/velk/build/", "/usr/local/bin",
         "/home/ann/cfg", "/home/ann", "/home/ann/velk/build/"},
        {"copy on a stick", "/media/stick/velk/", "/usr/local/bin", "", "/home/ann",
         "/media/stick/velk/"},
        {"a folder below the install folder is not it", "/usr/bin/sub/", "/usr/bin", "",
         "/home/ann", "/usr/bin/sub/"},
        {"no install folder known", "/usr/bin/", "", "/home/ann/cfg", "/home/ann", "/usr/bin/"},
        {"installed, no home at all", "/usr/bin/", "/usr/bin", "", "", "/usr/bin/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, settingsFolderFor(c.program, c.installed, c.xdg, c.home)) << c.what;
}

// On the file system: this test program stands in for an installed copy by naming its own
// folder as the install folder.
TEST(SettingsFolder, AnInstalledCopyMakesItsConfigFolderOnFirstUse) {
    test::TempDir dir;
    const std::string own = programFolder();
    // The home value is empty here, so the XDG value alone has to be enough.
    EXPECT_EQ(dir.file("cfg") + kSep + "velk" + kSep,
              settingsFolder(own, own, dir.file("cfg"), ""));
    EXPECT_TRUE(isDirectory(dir.file("cfg") + kSep + "velk"));

    // The test makes neither "home" nor ".config", so the call has to create the whole chain.
    const std::string config = dir.file("home") + kSep + ".config";
    EXPECT_EQ(config + kSep + "velk" + kSep, settingsFolder(own, own, "", dir.file("home")));
    EXPECT_TRUE(isDirectory(config + kSep + "velk"));
    if (kOwnerOnlyFiles) {
        // The comparison is exact: a single permission bit for group or others fails it.
        for (const std::string& made : {dir.file("cfg") + kSep + "velk", config + kSep + "velk"})
            EXPECT_EQ(std::filesystem::perms::owner_all,
                      std::filesystem::status(made).permissions())
                << made;
    }
}

TEST(SettingsFolder, AnyOtherCopyStaysBesideItselfAndMakesNothing) {
    test::TempDir dir;
    const std::string own = programFolder();
    // Both config values are filled in, to show that they are ignored when the program's folder is
    // not the install folder.
    EXPECT_EQ(own, settingsFolder(own, dir.file("bin"), dir.file("cfg"), dir.file("home")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("cfg")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("home")));
}

}  // namespace
}  // namespace velk
