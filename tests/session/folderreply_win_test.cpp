// Drive roots at the folder prompt: "C:" alone is the current folder on drive C, so the
// separator after a drive letter stays.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "client/commands.h"
#include "client/launcher.h"
#include "client/runner.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "core/widen.h"
#include "session/folderreply.h"
#include "session/startup.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/patientprompter.h"

namespace velk {
namespace {

TEST(DriveRootReply, KeepsTheSeparatorAfterTheDriveLetter) {
    struct Case {
        const char *reply, *folder;
    };
    const Case cases[] = {
        {"C:\\", "C:\\"},
        {"C:\\\\", "C:\\"},
        {"\"D:\\\"", "D:\\"},
        {"c:/", "c:/"},
        {"C:\\no such folder\\", "C:\\no such folder"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.folder, folderFromReply(c.reply, "", "C:\\velk\\")) << c.reply;
}

// The client at the root of the drive the temporary folder is on: the only root a test can
// count on (one test case, so no other one shares the root's files). Where that root cannot
// be written to, as on a Windows without administrator rights, there is nothing to try.
class DriveRoot : public ::testing::Test {
  protected:
    void SetUp() override {
        root = dir.path().substr(0, 3);
        ASSERT_TRUE(root.size() == 3 && root[1] == ':') << dir.path();
        std::error_code ec;
        std::filesystem::copy_file(test::u8path(programFolder() + VELK_FAKECLIENT),
                                   test::u8path(client()), ec);
        if (ec) GTEST_SKIP() << "the root " << root << " cannot be written to here";
        placed = true;
    }
    void TearDown() override {
        if (!placed) return;
        for (const char* name : {kClientExe, "fakeclient.log", kBatchFile, kCaptureFile})
            ::DeleteFileW(widen(root + name).c_str());
    }
    std::string client() const { return root + kClientExe; }
    test::TempDir dir;
    std::string root;
    bool placed = false;
};

// The reply names the root with its separator, and cmd.exe starts there and finds dolist.bat;
// "C:" would have been the current folder on drive C, wherever that is.
TEST_F(DriveRoot, TheClientAtARootGivesTheRootAndACaptureRunsThere) {
    const std::string progdir = dir.path() + kSep;
    EXPECT_EQ(root, folderFromReply(client(), "", progdir));
    EXPECT_EQ(root.substr(0, 2) + "/",
              folderFromReply(root.substr(0, 2) + "/" + kClientExe, "", progdir));
    EXPECT_TRUE(holdsClient(root));

    MainModel model;
    model.mmdir = folderFromReply(client(), "", progdir);
    model.mnuqwipe = true;
    test::PatientPrompter prompter(root);
    prompter.awaitCommand("inspect-queue");
    prompter.expect(test::msg(kWaitText, kWaitTitle, Buttons::Ok, Icon::None));
    test::Fakes fakes;
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    Services services{prompter, *launcher, fakes.clipboard, fakes.clock};
    std::string text;
    EXPECT_TRUE(batchCapture(model, services, inspectQueueLines(),
                             [&](const std::string& t) { text = t; }));
    EXPECT_NE(text.find("(No packets in queue)"), std::string::npos) << text;
    std::vector<test::Invocation> calls = test::readInvocations(root);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].cwd, root);

    // velk.ini may name the drive alone ("C:"), which the system reads as the current folder on
    // that drive, where Velk's own current folder may be: the root is meant, where Velk puts
    // its files, and the file keeps the line as it was. (Here, in the one case that has the
    // root's files.)
    const std::string drive = root.substr(0, 2);
    model.progdir = progdir;
    takeMixminionFolder(model, drive);
    EXPECT_EQ(model.mmdir, root);
    EXPECT_EQ(mmdirLine(model), drive);
    const std::wstring before = std::filesystem::current_path().wstring();
    ASSERT_TRUE(::SetCurrentDirectoryW(widen(dir.path()).c_str()));
    prompter.expect(test::msg(kWaitText, kWaitTitle, Buttons::Ok, Icon::None));
    text.clear();
    EXPECT_TRUE(batchCapture(model, services, inspectQueueLines(),
                             [&](const std::string& t) { text = t; }));
    ::SetCurrentDirectoryW(before.c_str());
    EXPECT_NE(text.find("(No packets in queue)"), std::string::npos) << text;
    calls = test::readInvocations(root);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].cwd, root);
}

}  // namespace
}  // namespace velk
