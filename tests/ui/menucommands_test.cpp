// The font size and Edit mixminonrc entries, run from the window's menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTextEdit>

#include <filesystem>
#include <fstream>

#include "client/launcher.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/settings.h"
#include "session/menucommands.h"
#include "support/fakes.h"
#include "support/standin.h"
#include "ui/system/watchinglauncher.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

using velk::test::inputBox;
using velk::test::msg;

// Runs the font size and mixminionrc commands and checks what reaches the editor, the settings
// file and the launcher. The scripted prompter plays the user, so its expected boxes must be
// queued before a command is triggered. The first three tests go through the window's menu with a
// fake launcher that records command lines. The last one calls the handler directly, with a model
// and services of its own, so that a real process can be started and watched.
class MenuCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        window.model().progdir = dir.path() + "/";
        window.show();
        QApplication::processEvents();
    }
    std::string savedText() {
        std::string text, error;
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // so need a void function.
        EXPECT_TRUE(readFile(dir.file("velk.ini"), text, error)) << error;
        return text;
    }
    velk::test::TempDir dir;
    velk::test::Fakes fakes;
    MainWindow window{fakes.services};
};

TEST_F(MenuCommands, AListedSizeReachesTheBodyEditorAndTheFile) {
    // The input box offers the current size, 9, and is answered with 14.
    fakes.prompter.expect(inputBox(kFontSizePrompt, kFontSizeTitle, "14", "9"));
    window.action("mnusetfont")->trigger();
    EXPECT_DOUBLE_EQ(window.control<QTextEdit>("msg_body")->font().pointSizeF(), 14);
    SettingsRecord record;
    // Parses the saved file back into a fresh record, so the size is proven on disk and not just
    // in the model.
    readSettingsText(savedText(), record);
    EXPECT_EQ(record.fontSize, 14);
}

TEST_F(MenuCommands, ARefusedSizeLeavesTheEditorAsItWasButStillSaves) {
    // Two boxes in this order: 13 is entered in place of 9, then the message turns it down.
    fakes.prompter.expectAll(
        {inputBox(kFontSizePrompt, kFontSizeTitle, "13", "9"), msg(kNotAValidSize)});
    window.action("mnusetfont")->trigger();
    EXPECT_DOUBLE_EQ(window.control<QTextEdit>("msg_body")->font().pointSizeF(), 9);
    // Compares the whole file with the text made from the current model, which shows that the save
    // took place despite the refusal.
    EXPECT_EQ(savedText(), settingsText(recordFromModel(window.model())));
}

TEST_F(MenuCommands, EditMixminionrcStartsTheEditorOnTheClientsFile) {
    window.model().mmdir = dir.path();
    std::filesystem::create_directory(inFolder(dir.path(), "~"));
    // Has to be set before mixminionrcPath() is asked below, as the path follows this variable.
    const velk::test::EnvironmentOverride rc("MIXMINIONRC", dir.file("rc"));
    std::ofstream(mixminionrcPath(window.model())) << "[Security]\n";
    const std::string bin = dir.file("bin");
    std::filesystem::create_directory(bin);
    if (velk::test::kShellStandIns) velk::test::writeStandIn(bin, "xdg-open");
    // Narrows the search path to the one folder, so an opener installed on the machine cannot be
    // picked up.
    const velk::test::PathOverride path(bin);
    window.action("mnueditmmrc")->trigger();
    ASSERT_EQ(fakes.launcher.launches.size(), 1u);
    const std::string& line = fakes.launcher.launches[0].commandLine;
    // Only the end of the command line is compared, since the program in front of the path differs
    // between systems.
    EXPECT_EQ(line.substr(line.size() - mixminionrcPath(window.model()).size()),
              mixminionrcPath(window.model()));
    EXPECT_EQ(fakes.launcher.launches[0].workDir, dir.path());
}

// The desktop's opener is started for real and fails after it started: its status is read
// from the event loop and the box shows what it printed.
TEST_F(MenuCommands, AnOpenerThatFailsShowsTheLaunchBoxWithWhatItPrinted) {
    if (!velk::test::kShellStandIns) GTEST_SKIP() << "the opener played here is a Linux one";
    const std::string bin = dir.file("bin");
    std::filesystem::create_directory(bin);
    const std::string opener = inFolder(bin, "xdg-open");
    // It also says the mask it was started with: what it writes is the user's alone.
    std::ofstream(opener)
        << "#!/bin/sh\necho \"xdg-open: umask $(umask), no method available for opening '$1'\" "
           ">&2\nexit 3\n";
    // The temporary stream above has closed the script by now; Linux refuses to execute a file
    // that is still open for writing.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // The test's folder comes first, so its xdg-open wins over one in /usr/bin.
    const velk::test::PathOverride path(bin + ":/bin:/usr/bin");
    const velk::test::EnvironmentOverride rc("MIXMINIONRC", dir.file("rc"));
    std::ofstream(dir.file("rc")) << "[Security]\n";
    // Wraps the system's real launcher, so the script runs as a process and its exit with status 3
    // is noticed later.
    WatchingLauncher launcher(makeSystemLauncher(false));
    Services services{fakes.prompter, launcher, fakes.clipboard, fakes.clock};
    MainModel model;
    model.mmdir = model.curdir = dir.path();

    // The expected text is the script's output without the newline that echo adds. A mask of 0077
    // clears all group and other bits, so a file created with 0666 ends up as 0600.
    fakes.prompter.expect(velk::test::unbiddenBox(
        msg(launchFailedText(
                opener + " " + dir.file("rc"),
                "xdg-open: umask 0077, no method available for opening '" + dir.file("rc") + "'"),
            kProgramTitle, Buttons::Ok, Icon::Critical)));
    mnueditmmrcClick(model, services);
    // Events must be processed inside the wait: the opener's status is handled in the event loop,
    // and without it the box would never come.
    EXPECT_TRUE(velk::test::waitFor([&] {
        QApplication::processEvents();
        return fakes.prompter.done();
    })) << "no box came";
}

}  // namespace
}  // namespace velk::ui
