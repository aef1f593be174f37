// The font size command and opening the client's configuration file.
#include "session/menucommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/commandline.h"
#include "client/launcher.h"
#include "client/outcome.h"
#include "client/runner.h"
#include "core/desktop.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/settings.h"
#include "support/fakes.h"
#include "support/locale.h"
#include "support/standin.h"

namespace velk {
namespace {

using test::inputBox;
using test::msg;

// The program folder is a temporary one, so each click writes a real velk.ini there and the tests
// compare the model with what that file holds.
class FontSize : public ::testing::Test {
  protected:
    void SetUp() override { model.progdir = prog.path() + "/"; }
    // Reads the size back through the settings parser instead of from the model, so a size that
    // was changed but not written shows up. A file that cannot be read fails the expectation here,
    // and the caller then compares against a record parsed from empty text.
    SettingsRecord saved() {
        std::string text, error;
        EXPECT_TRUE(readFile(prog.file("velk.ini"), text, error)) << error;
        SettingsRecord record;
        readSettingsText(text, record);
        return record;
    }
    test::TempDir prog;
    test::Fakes f;
    MainModel model;
};

// The reply is matched as text, not as a number: " 9" and "9.0" are refused although both would
// read as 9. A refused reply brings one more box, leaves the size alone and still writes the file.
TEST_F(FontSize, OnlyTheListedTextsChangeTheSizeAndEveryAnswerSaves) {
    struct Case {
        const char* reply;
        double size;
        bool refused;
    };
    // "" is also what Cancel gives.
    const Case cases[] = {{"8", 8, false}, {"16", 16, false}, {"13", 16, true}, {" 9", 16, true},
                          {"", 16, true},  {"9.0", 16, true}, {"12", 12, false}};
    // What the next prompt must offer, beginning with the size of a fresh model. After "16" is
    // taken, "13" is refused, so the prompt for " 9" still offers "16".
    std::string shown = "9";
    for (const Case& c : cases) {
        // Without this, a refused reply that saved nothing would pass on the file left by the
        // round before.
        std::filesystem::remove(prog.file("velk.ini"));
        f.prompter.expect(inputBox(kFontSizePrompt, kFontSizeTitle, c.reply, shown));
        if (c.refused) f.prompter.expect(msg(kNotAValidSize));
        mnusetfontClick(model, f.services);
        EXPECT_EQ(model.bodyFontSize, c.size) << "'" << c.reply << "'";
        EXPECT_EQ(saved().fontSize, c.size) << "'" << c.reply << "'";
        EXPECT_TRUE(f.prompter.done()) << "'" << c.reply << "'";
        shown = c.refused ? shown : c.reply;
    }
}

// The empty reply is refused in both cases, so the file shows what becomes of the size already in
// the model: 8.25 keeps its fraction, while 1e300 is offered and saved as 16.
TEST_F(FontSize, ThePromptShowsTheSizeAsTheFileHoldsIt) {
    const struct {
        double size;
        const char* shown;
        double saved;
    } cases[] = {{8.25, "8.25", 8.25}, {1e300, "16", 16}};
    for (const auto& c : cases) {
        model.bodyFontSize = c.size;
        f.prompter.expectAll(
            {inputBox(kFontSizePrompt, kFontSizeTitle, "", c.shown), msg(kNotAValidSize)});
        mnusetfontClick(model, f.services);
        EXPECT_EQ(saved().fontSize, c.saved);
    }
}

class FontSizeUnderLocale : public FontSize, public ::testing::WithParamInterface<const char*> {};

// The locale stays in force for prompt, write and read alike; one that writes 8,25 must change
// none of them. A locale the system lacks is skipped.
TEST_P(FontSizeUnderLocale, ThePromptAndTheFileKeepAPoint) {
    test::LocaleScope locale(GetParam());
    if (!locale.active()) GTEST_SKIP() << GetParam() << " is not installed";
    // Looks at the raw text, because a parser that follows the same locale could read a comma back
    // as 8.25 and hide it.
    auto fileHolds = [&](const char* line) {
        std::string text, error;
        EXPECT_TRUE(readFile(prog.file("velk.ini"), text, error)) << error;
        return text.find(line) != std::string::npos;
    };
    model.bodyFontSize = 8.25;
    f.prompter.expectAll(
        {inputBox(kFontSizePrompt, kFontSizeTitle, "", "8.25"), msg(kNotAValidSize)});
    mnusetfontClick(model, f.services);
    // The line breaks and blanks on both sides pin the whole line, so "8.250" or "18.25" would not
    // match.
    EXPECT_TRUE(fileHolds("\r\n 8.25 \r\n"));
    EXPECT_EQ(8.25, saved().fontSize);

    f.prompter.expect(inputBox(kFontSizePrompt, kFontSizeTitle, "12", "8.25"));
    mnusetfontClick(model, f.services);
    EXPECT_EQ(12, model.bodyFontSize);
    EXPECT_TRUE(fileHolds("\r\n 12 \r\n"));
    EXPECT_TRUE(f.prompter.done());
}

INSTANTIATE_TEST_SUITE_P(Locales, FontSizeUnderLocale, ::testing::ValuesIn(test::kNumberLocales),
                         test::localeName);

class EditRc : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder name with a blank, the way Windows installs put it.
        model.mmdir = dir.file("Mixminion Client");
        // One call makes the Mixminion folder and, inside it, a folder whose name is literally the
        // tilde. The stream in makeRc creates no folders, so they have to be there first.
        std::filesystem::create_directories(inFolder(model.mmdir, "~"));
    }
    // The client's file where this system's client reads it, made as its first run would.
    std::string makeRc() {
        const std::string path = mixminionrcPath(model);
        std::ofstream(path) << "[Security]\n";
        return path;
    }
    // Declared before rc, whose initializer takes a path from it: members are built in the order
    // they are declared.
    test::TempDir dir;
    // POSIX: $MIXMINIONRC names the file; Windows: it sits in the client's folder whatever
    // the variable says.
    test::EnvironmentOverride rc{"MIXMINIONRC", dir.file("my rc")};
    test::Fakes f;
    MainModel model;
};

// Uses the system launcher, so a real process receives the arguments and the current folder that
// are checked.
TEST_F(EditRc, TheOpenerOnPathGetsTheFileAsOneArgumentFromTheMixminionFolder) {
    if (!test::kShellStandIns) GTEST_SKIP() << "the desktop programs played here are Linux ones";
    const std::string bin = dir.file("bin");
    std::filesystem::create_directory(bin);
    test::writeStandIn(bin, "xdg-open");
    const test::PathOverride path(bin);
    const std::string file = makeRc();
    EXPECT_EQ(file, dir.file("my rc"));
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    Services services{f.prompter, *launcher, f.clipboard, f.clock};

    mnueditmmrcClick(model, services);

    // The opener is a process of its own and may leave its record only after the click has
    // returned.
    std::optional<test::StandInCall> call = test::waitForStandIn(bin, "xdg-open");
    ASSERT_TRUE(call) << "the opener was never started";
    // The blank in "my rc" would give two arguments if the command line were split there.
    EXPECT_EQ(call->args, std::vector<std::string>{file});
    EXPECT_EQ(call->cwd, model.mmdir);
    EXPECT_EQ(model.curdir, model.mmdir);
}

TEST_F(EditRc, WithNoOpenerOnPathABoxNamesItsPackageAndNothingStarts) {
    if (!test::kShellStandIns) GTEST_SKIP() << "Windows always has notepad in its system folder";
    // A relative entry or the empty one would be the Mixminion folder the opener runs in.
    const test::PathOverride path(":.:" + dir.path());
    // The file has to exist, so that the opener is the only thing left to report.
    makeRc();
    f.prompter.expect(
        msg("xdg-open was not found in the folders of PATH, so nothing was "
            "started.\r\n\r\nIt comes with the package xdg-utils.",
            kProgramTitle, Buttons::Ok, Icon::Critical));
    mnueditmmrcClick(model, f.services);
    EXPECT_TRUE(f.launcher.launches.empty());
}

// Covers both ways to fail: the launch is refused during the click, or it succeeds and the
// launcher's failed callback brings the reason afterwards.
TEST_F(EditRc, AnOpenerThatCannotStartOrFailsLaterGetsTheRunnersBox) {
    const std::string bin = dir.file("bin");
    std::filesystem::create_directory(bin);
    // Only has to be found on PATH; the fake launcher records the line and starts nothing.
    if (test::kShellStandIns) test::writeStandIn(bin, "xdg-open");
    const test::PathOverride path(bin);
    const std::string line = argIfNeeded(textEditorProgram()) + " " + argIfNeeded(makeRc());
    f.launcher.result = {false, "No such file or directory"};
    f.prompter.expect(msg(launchFailedText(line, "No such file or directory"), kProgramTitle,
                          Buttons::Ok, Icon::Critical));
    mnueditmmrcClick(model, f.services);
    ASSERT_EQ(f.launcher.launches.size(), 1u);
    EXPECT_EQ(f.launcher.launches[0].commandLine, line);
    EXPECT_EQ(f.launcher.launches[0].style, desktopStyle());
    EXPECT_EQ(f.launcher.launches[0].workDir, model.mmdir);
    EXPECT_TRUE(f.prompter.done());

    // Started, it ends with a failure later: the same box, with what it printed.
    f.launcher.result = {};
    mnueditmmrcClick(model, f.services);
    // Calling an empty callback would throw, so the test stops here if the click left none.
    ASSERT_TRUE(f.launcher.failed);
    // Expected only now, since this box comes from the callback and not from the click.
    f.prompter.expect(test::unbiddenBox(msg(launchFailedText(line, "xdg-open: no method available"),
                                            kProgramTitle, Buttons::Ok, Icon::Critical)));
    f.launcher.failed("xdg-open: no method available");
}

// makeRc is left out on purpose: the path is worked out but nothing is there.
TEST_F(EditRc, AFileTheClientHasNotWrittenYetIsReportedAndNothingStarts) {
    const std::string file = mixminionrcPath(model);
    f.prompter.expect(msg("The client's configuration file " + file +
                              " does not exist yet.\r\n\r\nThe client writes it on its first "
                              "run; Edit mixminonrc opens it from then on.",
                          kProgramTitle, Buttons::Ok, Icon::Information));
    mnueditmmrcClick(model, f.services);
    EXPECT_TRUE(f.launcher.launches.empty());
}

TEST_F(EditRc, NothingStartsBeforeTheMixminionFolderIsSet) {
    model.mmdir.clear();
    f.prompter.expect(msg(kNoMixminionFolder));
    mnueditmmrcClick(model, f.services);
    EXPECT_TRUE(f.launcher.launches.empty());
}

// Printed text wins over the status, so the 2 in the first case appears nowhere, and its final
// line break is dropped. Output of line breaks alone counts as nothing printed, which gives the
// sentence with status 3.
TEST(WatchedFailure, WhatTheProgramPrintedElseItsStatus) {
    auto reason = [](int status, const char* output) {
        return watchedFailureReason(judgedRun(RunEnd::Exited, status, output));
    };
    EXPECT_EQ(reason(2, "xdg-open: file '/x' does not exist\n"),
              "xdg-open: file '/x' does not exist");
    EXPECT_EQ(reason(4, ""), "It ended with exit status 4.");
    EXPECT_EQ(reason(3, "\r\n"), "It ended with exit status 3.");
}

}  // namespace
}  // namespace velk
