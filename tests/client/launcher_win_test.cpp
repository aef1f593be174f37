// Windows launches for real: batch files through cmd.exe in folders whose names cmd.exe could
// misread, and text that the OEM code page cannot hold.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "client/commandline.h"
#include "client/commands.h"
#include "client/reading.h"
#include "client/reallaunch.h"
#include "client/watchedrun.h"
#include "core/codepage.h"
#include "core/desktop.h"
#include "core/files.h"
#include "core/widen.h"

namespace velk {
namespace {

using test::msg;

const char* const kReplyBlock =
    "-----BEGIN TYPE III REPLY BLOCK-----\nVersion: 0.2\n\nAAAA\n"
    "-----END TYPE III REPLY BLOCK-----\n";

// A Mixminion folder and a program folder named with a blank, a percent sign and a letter
// outside ASCII.
class OddFolders : public test::RealCapture {
  protected:
    OddFolders() {
        mmdir = dir.file("Mix 100% caf\xc3\xa9");
        std::filesystem::create_directory(test::u8path(mmdir));
        test::installFakeClient(mmdir);
        model.mmdir = mmdir;
        surbs = inFolder(dir.file("Velk %PATH% \xc3\xa9t\xc3\xa9"), "surbs");
        std::filesystem::create_directories(test::u8path(surbs));
    }
    std::string surbs;
};

TEST_F(OddFolders, ABatchCaptureRunsInTheFolderAndPassesThePathWhole) {
    if (::GetOEMCP() == CP_UTF8) GTEST_SKIP() << "the OEM code page is UTF-8 here";
    const std::string path = inFolder(surbs, "it's 100% & caf\xc3\xa9.srb");
    std::string error;
    ASSERT_TRUE(writePrivateFile(path, kReplyBlock, error)) << error;

    std::string text = capture(*inspectSurbLines(path), "inspect-surbs");

    std::vector<test::Invocation> calls = test::readInvocations(mmdir);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"inspect-surbs", path}));
    EXPECT_EQ(calls[0].cwd, mmdir);
    // The client prints the name in the ANSI code page; Velk reads it back as it was.
    std::vector<std::string> lines = lineReading(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "==== " + path);
    EXPECT_NE(text.find("Used: no"), std::string::npos);
}

TEST_F(OddFolders, ABatchFileNamedByItsPathStartsThroughTheInterpreter) {
    const std::string batch = inFolder(mmdir, "run me.bat");
    std::string error;
    ASSERT_TRUE(writePrivateFile(batch, "mixminion update-servers\r\nexit\r\n", error));
    LaunchResult r = launcher->launch(quoteArg(batch), mmdir, WindowStyle::Hidden);
    ASSERT_TRUE(r.ok) << r.error;
    std::vector<test::Invocation> calls = test::waitForCall(mmdir, "update-servers");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].cwd, mmdir);
}

TEST_F(OddFolders, APathTheOemCodePageCannotHoldLaunchesNothing) {
    if (::GetOEMCP() == CP_UTF8) GTEST_SKIP() << "the OEM code page is UTF-8 here";
    const std::string path = inFolder(surbs, "\xd0\x96.srb");
    fakes.prompter.expect(msg(batchUnwritableText(unrepresentableText("\xd0\x96")), kProgramTitle,
                              Buttons::Ok, Icon::Critical));
    EXPECT_FALSE(batchCapture(model, fakes.services, *inspectSurbLines(path),
                              [](const std::string&) { ADD_FAILURE() << "nothing was run"; }));
    EXPECT_TRUE(fakes.launcher.launches.empty());
    EXPECT_FALSE(fileExists(inFolder(mmdir, kBatchFile)));
}

// The client takes its arguments as 8-bit text: the system hands them over in the ANSI code
// page, with a look-alike or "?" where a character has no place there. A file name would then
// name another file, and a fullwidth quote turned plain would cut the argument short.
TEST_F(OddFolders, AnArgumentTheAnsiCodePageCannotHoldStartsNoClient) {
    if (::GetACP() == CP_UTF8) GTEST_SKIP() << "the ANSI code page is UTF-8 here";
    const std::string quote = "\xef\xbc\x82";  // fullwidth
    const std::string line = clientProgram(mmdir) + " send -R " +
                             quoteArg(inFolder(surbs, "a" + quote + " -t x@example.com.srb")) +
                             " -i tmsg.txt";
    struct Case {
        const char* how;
        std::function<bool()> launch;
    } cases[] = {
        {"direct", [&] { return directLaunch(model, fakes.services, line, WindowStyle::Hidden); }},
        {"watched",
         [&] {
             return watchClient(model, fakes.services, line, [](Outcome, const ClientRun&) {});
         }},
    };
    for (const Case& c : cases) {
        fakes.prompter.expect(msg(launchFailedText(line, unrepresentableText(quote)), kProgramTitle,
                                  Buttons::Ok, Icon::Critical));
        EXPECT_FALSE(c.launch()) << c.how;
    }
    EXPECT_TRUE(fakes.launcher.launches.empty());
}

// cmd.exe reads the batch file in the OEM code page but starts the client with the line, which
// reaches it in the ANSI one: a character that only the OEM code page holds changes on the way.
TEST_F(OddFolders, ABatchLineTheClientWouldReadChangedRunsNothing) {
    std::string oemOnly;
    for (const char* c : {"\xe2\x89\xa4", "\xcf\x80", "\xe2\x94\x80"}) {  // <=, pi, a box line
        std::string bytes, error;
        if (toCodePage(c, CodePage::Oem, bytes, error) &&
            !toCodePage(c, CodePage::Ansi, bytes, error)) {
            oemOnly = c;
            break;
        }
    }
    if (oemOnly.empty()) GTEST_SKIP() << "no such character in these code pages";
    const std::vector<std::string> lines = *inspectSurbLines(inFolder(surbs, oemOnly + ".srb"));
    fakes.prompter.expect(msg(launchFailedText(lines[0], unrepresentableText(oemOnly)),
                              kProgramTitle, Buttons::Ok, Icon::Critical));
    EXPECT_FALSE(batchCapture(model, fakes.services, lines,
                              [](const std::string&) { ADD_FAILURE() << "nothing was run"; }));
    EXPECT_TRUE(fakes.launcher.launches.empty());
    EXPECT_FALSE(fileExists(inFolder(mmdir, kBatchFile)));
}

// With DelayedExpansion set in the registry, cmd.exe reads "!name!" in a batch line as a
// variable. Wine's cmd.exe does not read that setting, so /v:on in front stands in for it: the
// switches Velk starts batch files with must turn it off again.
TEST_F(OddFolders, TheBatchSwitchesKeepAnExclamationMarkWhereDelayedExpansionIsOn) {
    if (::GetOEMCP() == CP_UTF8) GTEST_SKIP() << "the OEM code page is UTF-8 here";
    const std::string name = "a!b!.srb";
    std::string error;
    ASSERT_TRUE(writePrivateFile(inFolder(mmdir, kBatchFile),
                                 "mixminion inspect-surbs \"" + name + "\"\r\nexit\r\n", error));
    std::wstring line =
        L"cmd.exe /v:on " + widen(kBatchSwitches) + L" \"" + widen(kBatchFile) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                 nullptr, widen(mmdir).c_str(), &startup, &process));
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    std::vector<test::Invocation> calls = test::readInvocations(mmdir);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"inspect-surbs", name}));
}

// The editor is the system's notepad: a notepad.exe that someone put into the Mixminion folder,
// where the editor runs, is never the one started.
TEST_F(OddFolders, TheEditorIsTheSystemsNotepadNotOneInTheMixminionFolder) {
    std::string error;
    ASSERT_TRUE(writePrivateFile(inFolder(mmdir, "notepad.exe"), "planted", error)) << error;
    std::vector<std::string> command;
    std::string folder;
    const LaunchResult found =
        directCommand(argIfNeeded(textEditorProgram()) + " x.txt", mmdir, command, folder);
    ASSERT_TRUE(found.ok) << found.error;
    EXPECT_NE(command[0], inFolder(mmdir, "notepad.exe"));
    EXPECT_TRUE(fileExists(command[0])) << command[0];
}

}  // namespace
}  // namespace velk
