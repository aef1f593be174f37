// The font size and Edit mixminonrc entries, run from the window's menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTextEdit>

#include "core/files.h"
#include "core/settings.h"
#include "session/menucommands.h"
#include "support/fakes.h"
#include "ui/mainwindow.h"

namespace velk::ui {
namespace {

using velk::test::inputBox;
using velk::test::msg;

class MenuCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        window.model().progdir = dir.path() + "/";
        window.show();
        QApplication::processEvents();
    }
    std::string savedText() {
        std::string text, error;
        EXPECT_TRUE(readFile(dir.file("velk.ini"), text, error)) << error;
        return text;
    }
    velk::test::TempDir dir;
    velk::test::Fakes fakes;
    MainWindow window{fakes.services};
};

TEST_F(MenuCommands, AListedSizeReachesTheBodyEditorAndTheFile) {
    fakes.prompter.expect(inputBox(kFontSizePrompt, kFontSizeTitle, "14", "9"));
    window.action("mnusetfont")->trigger();
    EXPECT_DOUBLE_EQ(window.control<QTextEdit>("msg_body")->font().pointSizeF(), 14);
    SettingsRecord record;
    readSettingsText(savedText(), record);
    EXPECT_EQ(record.fontSize, 14);
}

TEST_F(MenuCommands, ARefusedSizeLeavesTheEditorAsItWasButStillSaves) {
    fakes.prompter.expectAll(
        {inputBox(kFontSizePrompt, kFontSizeTitle, "13", "9"), msg(kNotAValidSize)});
    window.action("mnusetfont")->trigger();
    EXPECT_DOUBLE_EQ(window.control<QTextEdit>("msg_body")->font().pointSizeF(), 9);
    EXPECT_EQ(savedText(), settingsText(recordFromModel(window.model())));
}

TEST_F(MenuCommands, EditMixminionrcStartsTheEditorOnTheClientsFile) {
    window.model().mmdir = dir.path();
    window.action("mnueditmmrc")->trigger();
    ASSERT_EQ(fakes.launcher.launches.size(), 1u);
    const std::string& line = fakes.launcher.launches[0].commandLine;
    EXPECT_EQ(line.substr(line.size() - mixminionrcPath(window.model()).size()),
              mixminionrcPath(window.model()));
    EXPECT_EQ(fakes.launcher.launches[0].workDir, dir.path());
}

}  // namespace
}  // namespace velk::ui
