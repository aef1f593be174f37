// A Mixminion folder on a server (\\server\share\...): cmd.exe cannot start in one, so no
// batch job could run there. The folder prompt and the configuration dialog refuse it and say
// why.
#include <gtest/gtest.h>

#include <fstream>

#include "core/platform.h"
#include "core/settings.h"
#include "session/config.h"
#include "session/folderreply.h"
#include "session/startup.h"
#include "support/fakes.h"

namespace velk {
namespace {

using test::inputBox;
using test::msg;

// Feeds server paths to the folder check itself, to the startup prompt and to the configuration
// dialog. The last two begin with a velk.ini that already names this share, so the refusal is
// tried on a stored folder as well as on a newly given one. The scripted prompter holds the boxes
// in the order they must appear.
const char* const kShare = "\\\\server\\share\\mix";

// The other settings keep their defaults, so the folder is the only thing a load can object to.
std::string iniNaming(const std::string& folder) {
    SettingsRecord r;
    r.mmdir = folder;
    return settingsText(r);
}

// Two leading separators of either kind, even mixed, make a network folder. A drive letter or a
// single leading separator does not, so "Z:\\server\\share" passes as local.
TEST(NetworkFolder, IsAFolderNamedFromAServer) {
    for (const char* folder : {"\\\\server\\share", "\\\\server\\share\\mix", "//server/share/mix",
                               "\\/server\\share", "\\\\?\\UNC\\server\\share"})
        EXPECT_TRUE(isNetworkFolder(folder)) << folder;
    for (const char* folder : {"C:\\", "C:\\mix", "\\mix", "mix", "Z:\\server\\share"})
        EXPECT_FALSE(isNetworkFolder(folder)) << folder;
}

TEST(NetworkFolder, TheFolderPromptRefusesItWithTheReason) {
    test::TempDir prog;
    // Binary mode keeps the line ends as settingsText made them; text mode on Windows would expand
    // each "\n" again.
    std::ofstream(prog.file("velk.ini"), std::ios::binary) << iniNaming(kShare);
    const test::Expect refused =
        msg(kNetworkFolderText, "Configuration Alert", Buttons::Ok, Icon::Critical);
    const std::string prompt =
        "Please enter the path to mixminion.exe.\r\nLeave blank or hit Cancel to exit program.\r\n";
    test::Fakes f;
    // The stored share is refused first. The reply then names the client program inside the share,
    // which is refused too, and the blank reply ends the prompting, so startup returns false.
    f.prompter.expectAll(
        {refused, inputBox(prompt, "Locate Mixminion.exe", std::string(kShare) + "\\" + kClientExe),
         refused, inputBox(prompt, "Locate Mixminion.exe", "")});
    MainModel model;
    EXPECT_FALSE(startup(model, f.services, prog.path() + kSep));
    EXPECT_TRUE(f.prompter.done());
}

TEST(NetworkFolder, TheConfigurationDialogRefusesItWithTheReason) {
    test::TempDir prog, mix;
    std::ofstream(prog.file("velk.ini"), std::ios::binary) << iniNaming(kShare);
    test::Fakes f;
    const test::Expect refused =
        msg(kNetworkFolderText, kConfigAlertTitle, Buttons::Ok, Icon::Critical);
    // Queued before configLoad because the box appears during the load.
    f.prompter.expect(refused);
    ConfigModel config = configLoad(prog.path() + kSep, mix.path(), f.services);
    EXPECT_TRUE(f.prompter.done());

    // Picked in the folder list: the folder stays as it was.
    configMixdirChange(config, mix.path(), f.services);
    f.prompter.expect(refused);
    configMixdirChange(config, "\\\\server\\other", f.services);
    EXPECT_TRUE(f.prompter.done());
    // The settings record and the dialog's own folder must both keep the last accepted value.
    EXPECT_EQ(config.record.mmdir, mix.path());
    EXPECT_EQ(config.mixdir, mix.path());
}

}  // namespace
}  // namespace velk
