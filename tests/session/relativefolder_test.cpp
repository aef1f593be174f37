// A relative Mixminion folder ("mixminion" in velk.ini, or typed at the prompt) names the folder
// of that name in Velk's program folder, wherever the program was started from: for the check,
// every write, every wipe and every launch. It was taken once more inside itself after start-up
// made it the current folder, so Send could not start the client and the body stayed on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "client/launcher.h"
#include "core/files.h"
#include "core/scratchfiles.h"
#include "core/settings.h"
#include "core/systemtexts.h"
#include "send/sendmsg.h"
#include "session/config.h"
#include "session/scratch.h"
#include "session/startup.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::inputBox;
using test::msg;

// Makes `folder` the process's current folder for the life of the object.
class CurrentFolder {
  public:
    explicit CurrentFolder(const std::string& folder) : old_(fs::current_path()) {
        fs::current_path(test::u8path(folder));
    }
    ~CurrentFolder() { fs::current_path(old_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

  private:
    fs::path old_;
};

// Every scratch file, or a copy of one being written, anywhere under `folder`.
std::vector<std::string> scratchFilesUnder(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(test::u8path(folder))) {
        const std::string name = entry.path().filename().string();
        for (const char* scratch : kScratchFiles)
            if (name.rfind(scratch, 0) == 0) found.push_back(entry.path().string());
    }
    return found;
}

std::string folderLineOf(const std::string& ini) {
    std::string text, error;
    EXPECT_TRUE(readFile(ini, text, error)) << error;
    return settingsFolderLine(text);
}

const std::string kRelative = "mixminion";

class RelativeFolder : public ::testing::Test {
  protected:
    test::TempDir prog, elsewhere;
    const std::string mix = prog.file(kRelative);
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    test::Fakes f;
    Services services{f.prompter, *launcher, f.clipboard, f.clock};
    MainModel model;

    void SetUp() override {
        fs::create_directory(test::u8path(mix));
        test::installFakeClient(mix);
    }
    void writeIni(const std::string& folderLine) {
        SettingsRecord r;
        r.mmdir = folderLine;
        r.quietWipe = true;
        r.hopselect = "6";
        r.firsthop = r.lasthop = "Auto";
        r.gateway = "None";
        std::ofstream(prog.file("velk.ini"), std::ios::binary) << settingsText(r);
    }
    void send(std::size_t sendsBefore) {
        model.to_addr.text = "bob@example.org";
        model.subject = "hello";
        model.msg_body = "the secret body";
        model.chkclearonsend = false;
        sendmsgClick(model, services);
        std::vector<test::Invocation> calls;
        ASSERT_TRUE(test::waitFor([&] {
            calls = test::readInvocations(mix);
            return calls.size() > sendsBefore;
        })) << "the client was not started";
        const std::vector<std::string>& args = calls.back().args;
        const auto input = std::find(args.begin(), args.end(), "-i");
        ASSERT_NE(input, args.end());
        ASSERT_NE(input + 1, args.end());
        EXPECT_EQ(inFolder(mix, "tmsg.txt"), *(input + 1));
    }
};

TEST_F(RelativeFolder, SendKillTempFileAndExitUseTheFolderInTheProgramFolder) {
    for (const std::string* started : {&prog.path(), &elsewhere.path()}) {
        SCOPED_TRACE(started == &prog.path() ? "started in the program folder"
                                             : "started elsewhere");
        const CurrentFolder current(*started);
        fs::remove(test::u8path(inFolder(mix, "fakeclient.log")));
        writeIni(kRelative);
        model = MainModel{};
        ASSERT_TRUE(startup(model, services, prog.path() + kSep));
        EXPECT_EQ(mix, model.mmdir);
        EXPECT_EQ(mix, model.curdir);

        send(0);
        EXPECT_TRUE(fileExists(inFolder(mix, "tmsg.txt")));
        model.kill_temp = true;
        killTempFile(model, services);
        EXPECT_EQ(std::vector<std::string>{}, scratchFilesUnder(prog.path()));

        send(1);
        EXPECT_TRUE(exitProgram(model, services));
        EXPECT_EQ(std::vector<std::string>{}, scratchFilesUnder(prog.path()));
        EXPECT_EQ(std::vector<std::string>{}, scratchFilesUnder(elsewhere.path()));
        // The file keeps the folder as the user wrote it: the copy can move with its client.
        EXPECT_EQ(kRelative, folderLineOf(prog.file("velk.ini")));
    }
}

TEST_F(RelativeFolder, APromptReplyMeansTheSameAndIsSavedAsTyped) {
    const CurrentFolder current(elsewhere.path());
    const std::string sep(1, kSep);
    for (const std::string& reply : {kRelative, kRelative + sep, kRelative + sep + kClientExe}) {
        SCOPED_TRACE(reply);
        writeIni("no such folder");
        f.prompter.expectAll(
            {msg(kNoClientPathTexts.here() +
                     ("\r\n" + prog.path() + sep + "no such folder" + ": no such folder"),
                 "Configuration Alert", Buttons::Ok, Icon::Critical),
             inputBox(kLocateClientPrompts.here(), kLocateClientTitles.here(), reply)});
        model = MainModel{};
        ASSERT_TRUE(startup(model, services, prog.path() + kSep));
        EXPECT_EQ(mix, model.mmdir);
        writeini(model, services);
        EXPECT_EQ(kRelative, folderLineOf(prog.file("velk.ini")));
    }
}

TEST_F(RelativeFolder, TheConfigurationDialogChecksTheSameFolderAndKeepsTheLine) {
    const CurrentFolder current(elsewhere.path());
    writeIni(kRelative);
    ConfigModel config = configLoad(prog.path() + kSep, mix, services);  // no alert
    EXPECT_EQ(kRelative, config.record.mmdir);
}

}  // namespace
}  // namespace velk
