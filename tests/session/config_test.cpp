// The configuration dialog's steps on velk.ini, without its window.
#include "session/config.h"

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/gateways.h"
#include "core/platform.h"
#include "core/scratchfiles.h"
#include "session/startup.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/systemtext.h"

namespace velk {
namespace {

using test::inputBox;
using test::msg;

// Each test gets its own two temporary folders: prog holds velk.ini, mix plays the Mixminion
// folder. The prompter in f must be told of a box before the call that shows it, so the expect
// lines stand ahead of configLoad or configOkClick.
class Config : public ::testing::Test {
  protected:
    // The trailing slash matters, because the settings path is made by appending "velk.ini"
    // directly to the folder.
    void SetUp() override { progdir = prog.path() + "/"; }
    std::string fileText() {
        std::string text, error;
        EXPECT_TRUE(readFile(prog.file("velk.ini"), text, error)) << error;
        return text;
    }
    void writeIni(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // configLoad reads it. Binary mode keeps each \r\n as written on every platform.
        std::ofstream(prog.file("velk.ini"), std::ios::binary) << text;
    }
    test::TempDir prog;
    test::TempDir mix;
    std::string progdir;
    test::Fakes f;
    MainModel main;
};

TEST_F(Config, AFirstRunWrittenAtOnceHoldsTheStartValues) {
    ConfigModel config = configLoad(progdir, mix.path(), f.services);
    f.prompter.expect(msg(kUpdateText, kUpdateTitle));
    EXPECT_TRUE(configOkClick(config, main, f.services));
    // With no velk.ini in the folder the start values are written. The first line, the record's
    // mmdir, stays empty although configLoad was given mix.path(): that argument ends up in
    // config.mixdir instead, as the last check shows.
    const std::string expected =
        "\r\n"
        ":to\r\n 0 \r\n\r\n"
        ":from\r\n 1 \r\nAnon User\r\n\r\n"
        ":newsgroups\r\n 1 \r\nalt.test\r\n\r\n"
        ":siglines\r\n\r\n\r\n\r\n\r\n"
        ":lasthops\r\n 0 \r\n\r\n"
        "Auto\r\n6\r\n" +
        gatewayEntry(4) +
        "\r\nAnon User\r\nalt.test\r\nAuto\r\n"
        "False\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\n"
        " 0 \r\nFalse\r\n 8.25 \r\n\r\n"
        ":firsthops\r\n 0 \r\n\r\n";
    EXPECT_EQ(fileText(), expected);
    EXPECT_EQ(config.mixdir, mix.path());
}

// A whole file with a one-character entry in three of its lists.
std::string sampleIni(const std::string& mmdir, const std::string& extraTo,
                      const std::string& extraLast, const std::string& extraFirst) {
    // A list's count line must agree with the entries after it, so an extra entry raises the
    // number too: with "x" the :to list says 2, without it 1.
    const std::string toCount = extraTo.empty() ? " 1 " : " 2 ";
    // The order of the lines is the format. The single values between :lasthops and :firsthops
    // carry no names and are known by position alone; " 120 " among them is the update interval in
    // minutes.
    return mmdir + "\r\n:to\r\n" + toCount + "\r\nalice@example.org\r\n" +
           (extraTo.empty() ? "" : extraTo + "\r\n") +
           "\r\n:from\r\n 2 \r\nAnon User\r\nNick\r\n\r\n"
           ":newsgroups\r\n 2 \r\nalt.test\r\nalt.privacy\r\n\r\n"
           ":siglines\r\n-- \r\nsig two\r\nsig three\r\n\r\n"
           ":lasthops\r\n" +
           (extraLast.empty() ? " 2 " : " 3 ") + "\r\nAuto\r\nnode1\r\n" +
           (extraLast.empty() ? "" : extraLast + "\r\n") +
           "\r\nnode1\r\n4\r\nNone\r\nNick\r\nalt.privacy\r\nAuto\r\n"
           "True\r\nTrue\r\nFalse\r\nTrue\r\nTrue\r\n 120 \r\nTrue\r\n 9 \r\n\r\n"
           ":firsthops\r\n" +
           (extraFirst.empty() ? " 1 " : " 2 ") + "\r\nAuto\r\n" +
           (extraFirst.empty() ? "" : extraFirst + "\r\n") + "\r\n";
}

// The one-character entries x, y and z vanish on the way through, and the counts fall with them,
// from 2, 3 and 2 to 1, 2 and 1. Everything else must come back byte for byte, so the expected
// file is the same sample built without extras.
TEST_F(Config, OpeningAndOkWritesBackWhatWasReadLessTheShortEntries) {
    test::installFakeClient(mix.path());
    writeIni(sampleIni(mix.path(), "x", "y", "z"));
    ConfigModel config = configLoad(progdir, "/", f.services);
    f.prompter.expect(msg(kUpdateText, kUpdateTitle));
    ASSERT_TRUE(configOkClick(config, main, f.services));
    EXPECT_EQ(fileText(), sampleIni(mix.path(), "", "", ""));
}

// The alert comes up while loading, yet the folder is kept as read. The fields checked lie in the
// middle and at the end of the file, so a reader that stopped at the bad folder would be caught.
TEST_F(Config, AFolderWithoutTheClientIsReportedAndReadingGoesOn) {
    for (const std::string& folder : {mix.path(), std::string("/"), std::string("")}) {
        writeIni(sampleIni(folder, "", "", ""));
        f.prompter.expect(msg(kConfigAlertText, kConfigAlertTitle, Buttons::Ok, Icon::Critical));
        ConfigModel config = configLoad(progdir, "/", f.services);
        EXPECT_TRUE(f.prompter.done()) << folder;
        EXPECT_EQ(config.record.mmdir, folder);
        EXPECT_EQ(config.record.sigline2, "sig two");
        EXPECT_EQ(config.record.updinterval, 120);
        EXPECT_EQ(config.record.firsthops, std::vector<std::string>{"Auto"});
    }
}

TEST_F(Config, TheIntervalIsAskedInHoursAndKeptInMinutes) {
    struct Case {
        const char* reply;
        int16_t stored;
        bool accepted;
    };
    // 45 stands for the interval held before the reply. A reply far past what minutes can
    // count stores nothing, however its product would wrap around.
    const Case cases[] = {
        {"12", 720, true},     {"1", 60, true},      {"2.5", 120, true},      {"3.5", 240, true},
        {" 7 ", 420, true},    {"13", 780, false},   {"0", 0, false},         {"-1", -60, false},
        {"", 45, false},       {"six", 45, false},   {"6h", 45, false},       {"1000", 45, false},
        {"546", 32760, false}, {"547", 45, false},   {"-546", -32760, false}, {"-547", 45, false},
        {"1e30", 45, false},   {"-1e30", 45, false},
    };
    for (const Case& c : cases) {
        // The click is a toggle, so each row needs a fresh model: after an accepted reply the next
        // click would switch updating off and ask nothing.
        ConfigModel config = configLoad(progdir, "/", f.services);
        config.record.updinterval = 45;
        f.prompter.expect(inputBox(kConfigIntervalPrompt, kConfigIntervalTitle, c.reply));
        if (!c.accepted) f.prompter.expect(msg(kConfigIntervalRefused));
        configAutoUpdateClick(config, f.services);
        EXPECT_TRUE(f.prompter.done()) << c.reply;
        EXPECT_EQ(config.record.updinterval, c.stored) << "'" << c.reply << "'";
        EXPECT_EQ(config.record.autoUpdateServers, c.accepted) << "'" << c.reply << "'";
        EXPECT_EQ(config.record.timerEnabled, c.accepted) << "'" << c.reply << "'";
    }
}

// Switching off clears both flags but leaves the 120 minutes in place, and no box is expected.
TEST_F(Config, AutoUpdateSwitchedOffAsksNothing) {
    ConfigModel config = configLoad(progdir, "/", f.services);
    config.record.autoUpdateServers = true;
    config.record.updinterval = 120;
    configAutoUpdateClick(config, f.services);
    EXPECT_FALSE(config.record.autoUpdateServers);
    EXPECT_FALSE(config.record.timerEnabled);
    EXPECT_EQ(config.record.updinterval, 120);
}

// The main window's model supplies the folder to wipe, while the text for velk.ini comes from the
// dialog's record alone. The address put into main.to_addr is there to show up in the file if the
// two were mixed.
TEST_F(Config, OkWipesTheScratchFilesButWritesOnlyTheDialogsValues) {
    main.progdir = progdir;
    main.mmdir = mix.path();
    main.curdir = mix.path();
    main.mnuqwipe = true;
    main.to_addr.entries = {"main@example.org"};
    for (const char* name : {"tmsg.txt", "tempfile.tmp"})
        std::ofstream(inFolder(mix.path(), name)) << "message text";
    ConfigModel config = configLoad(progdir, "/", f.services);
    config.record.sigline1 = "from the dialog";
    f.prompter.expect(msg(kUpdateText, kUpdateTitle));

    ASSERT_TRUE(configOkClick(config, main, f.services));

    for (const char* name : kScratchFiles) EXPECT_FALSE(fileExists(inFolder(mix.path(), name)));
    EXPECT_EQ(fileText(), settingsText(config.record));
    EXPECT_EQ(fileText().find("main@example.org"), std::string::npos);
}

TEST_F(Config, WhatTheDialogWritesStartUpReadsBackInTheSameCodePage) {
    test::installFakeClient(mix.path());
    ConfigModel config = configLoad(progdir, "/", f.services);
    config.record.mmdir = mix.path();
    // The literal is split after \x9f because a hex escape takes every hex digit that follows, and
    // the "e" would be read as part of it.
    config.record.sigline1 =
        "Gr\xc3\xbc\xc3\x9f"
        "e aus K\xc3\xb6ln";
    f.prompter.expect(msg(kUpdateText, kUpdateTitle));
    ASSERT_TRUE(configOkClick(config, main, f.services));

    // A fresh model shows that the signature came from the file and not from memory. Both readers
    // are tried, start-up and the dialog, since they must agree with the writer on the encoding.
    MainModel started;
    ASSERT_TRUE(startup(started, f.services, prog.path()));
    EXPECT_EQ(started.sigline1, config.record.sigline1);
    ConfigModel reopened = configLoad(progdir, "/", f.services);
    EXPECT_EQ(reopened.record.sigline1, config.record.sigline1);
}

TEST_F(Config, AFileThatCannotBeWrittenKeepsTheDialogOpen) {
    ConfigModel config = configLoad(progdir, "/", f.services);
    // The folder is changed only after loading, to one that does not exist, so loading succeeds
    // and the write alone fails. A false result is what keeps the dialog open.
    config.progdir = prog.file("gone") + kSep;
    f.prompter.expect(msg("The settings could not be saved to " + config.progdir +
                              "velk.ini\r\n\r\n" + test::missingFolderText(),
                          kProgramTitle, Buttons::Ok, Icon::Critical));
    EXPECT_FALSE(configOkClick(config, main, f.services));
    EXPECT_FALSE(fileExists(config.progdir + "velk.ini"));
}

TEST_F(Config, OkAfterAnUnreadableStartKeepsTheOldFileAsBak) {
    // Start-up could not read velk.ini: what it held must survive the dialog's write too.
    writeIni("what start-up could not read\r\n");
    main.progdir = progdir;
    // The flag is set by hand here in place of a failed start-up. It reaches the write through
    // main, and the old bytes must then be found in velk.ini.bak.
    main.keepIniAsBak = true;
    f.prompter.expect(msg(kConfigAlertText, kConfigAlertTitle, Buttons::Ok, Icon::Critical));
    ConfigModel config = configLoad(progdir, "/", f.services);
    config.record.sigline1 = "from the dialog";
    f.prompter.expect(msg(kUpdateText, kUpdateTitle));

    ASSERT_TRUE(configOkClick(config, main, f.services));

    std::string kept, error;
    ASSERT_TRUE(readFile(prog.file("velk.ini.bak"), kept, error)) << error;
    EXPECT_EQ(kept, "what start-up could not read\r\n");
    EXPECT_EQ(fileText(), settingsText(config.record));
}

// The question comes only for a body that has more than blanks and differs from bodytext. A note
// added under a listing makes the two differ, so it counts as typed.
TEST_F(Config, OkAsksBeforeItDiscardsATypedMessage) {
    struct Case {
        const char* name;
        std::string body;
        std::string bodytext;  // what Velk itself last put there
        std::optional<Answer> asked;
    } cases[] = {
        {"empty body", "", "", std::nullopt},
        {"blanks only", " \r\n\t", "", std::nullopt},
        {"Velk's own listing", "(No packets in queue)\r\n", "(No packets in queue)\r\n",
         std::nullopt},
        {"typed, OK", "Dear Bob", "", Answer::Ok},
        {"typed under a listing, Cancel", "listing\r\nand a note", "listing\r\n", Answer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file written by the row before would make the existence check below meaningless for
        // the cancelled row.
        std::filesystem::remove(prog.file("velk.ini"));
        ConfigModel config = configLoad(progdir, mix.path(), f.services);
        main.msg_body = c.body;
        main.bodytext = c.bodytext;
        if (c.asked)
            f.prompter.expect(msg(kDiscardTypedText, kProgramTitle, Buttons::OkCancel,
                                  Icon::Information, *c.asked));
        // An empty optional is unequal to any answer, so rows that ask nothing count as not
        // cancelled and go on to the update box.
        const bool cancelled = c.asked == Answer::Cancel;
        if (!cancelled) f.prompter.expect(msg(kUpdateText, kUpdateTitle));
        EXPECT_EQ(!cancelled, configOkClick(config, main, f.services));
        EXPECT_EQ(!cancelled, std::filesystem::exists(prog.file("velk.ini")));
        EXPECT_TRUE(f.prompter.done()) << f.prompter.pending();
        // The rows share one main, so the exit state is put back to 0 before the next.
        main.exiting = 0;
    }
}

}  // namespace
}  // namespace velk
