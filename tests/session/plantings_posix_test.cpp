// Another user's plantings in a shared Mixminion folder: one with the sticky bit that everyone
// may write to, as /tmp is. There the other user can make new names but cannot take away or
// change the files of Velk's user. Each planting aims at a file of the user's that must keep
// its bytes, or at the message, which must not reach a file of the other user's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "client/commands.h"
#include "client/launcher.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/scratchfiles.h"
#include "core/wipe.h"
#include "queue/serverrefresh.h"
#include "send/sendmsg.h"
#include "session/scratch.h"
#include "support/anotheruser_posix.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/patientprompter.h"
#include "support/peekprompter.h"
#include "surb/decode.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::msg;

// A Mixminion folder shared with other users, and a file of the user's elsewhere.
struct SharedFolder {
    SharedFolder() : mmdir(dir.file("shared")), victim(home.file("notes.txt")) {
        fs::create_directory(mmdir);
        ::chmod(mmdir.c_str(), 01777);
        std::string error;
        EXPECT_TRUE(writePrivateFile(victim, "precious", error)) << error;
        model.mmdir = model.curdir = mmdir;
        model.progdir = dir.path() + "/";
        model.mnuqwipe = true;
        model.cbohopselect.text = "6";
        model.cbofirsthop.text = model.cbolasthop.text = "Auto";
        model.cbom2n.text = "None";
    }
    std::string file(const std::string& name) const { return mmdir + "/" + name; }
    std::string bytesOf(const std::string& path) const {
        std::string text, error;
        readFile(path, text, error);
        return text;
    }

    test::TempDir dir, home;
    std::string mmdir, victim;
    MainModel model;
};

// The other user's move at the moment the client starts: the name swapped for a link to the
// user's file, so that whatever the client writes there lands in it.
class SwappingLauncher : public Launcher {
  public:
    SwappingLauncher(std::string name, std::string victim)
        : name_(std::move(name)), victim_(std::move(victim)) {}
    LaunchResult launch(const std::string& line, const std::string& dir,
                        WindowStyle style) override {
        const auto swap = [&] {
            ::unlink(name_.c_str());  // refused for a file of Velk's user
            ::symlink(victim_.c_str(), name_.c_str());
        };
        EXPECT_TRUE(test::asUser(test::kNobody, swap));
        return real_->launch(line, dir, style);
    }

  private:
    std::string name_, victim_;
    std::unique_ptr<Launcher> real_ = makeSystemLauncher(false);
};

class Plantings : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::canPlayOtherUsers()) GTEST_SKIP() << "only root can play another user";
    }
};

TEST_F(Plantings, ALinkSwappedInForTheCaptureLeavesTheUsersFileAlone) {
    SharedFolder shared;
    test::installFakeClient(shared.mmdir);
    SwappingLauncher launcher(shared.file(kCaptureFile), shared.victim);
    test::PatientPrompter prompter(shared.mmdir);
    prompter.awaitCommand("list-servers");
    prompter.expect(msg(kWaitText, kWaitTitle));
    test::Fakes f;
    Services s{prompter, launcher, f.clipboard, f.clock};

    loadlasthops(shared.model, s);

    EXPECT_EQ("precious", shared.bytesOf(shared.victim));
    EXPECT_EQ(shared.model.cbolasthop.entries,
              (std::vector<std::string>{"Auto", "frell", "moria", "thorn"}));
    EXPECT_FALSE(entryExists(shared.file(kCaptureFile)));
}

TEST_F(Plantings, ALinkSwappedInForTheDecodedReplyLeavesTheUsersFileAlone) {
    SharedFolder shared;
    test::installFakeClient(shared.mmdir);
    SwappingLauncher launcher(shared.file("velkout.txt"), shared.victim);
    test::Fakes f;
    test::PeekingPrompter peek{f.prompter};
    peek.onBox = [&](const Box&) -> std::optional<Answer> {
        test::waitForCall(shared.mmdir, "decode");
        return std::nullopt;
    };
    f.prompter.expect(msg(kDecodeWaitText));
    f.clipboard.value =
        "-----BEGIN TYPE III ANONYMOUS MESSAGE-----\nMessage-type: plaintext\n\n"
        "the secret reply\n-----END TYPE III ANONYMOUS MESSAGE-----\n";
    Services s{peek, launcher, f.clipboard, f.clock};

    cmddecodesurbClick(shared.model, s);

    EXPECT_EQ("precious", shared.bytesOf(shared.victim));
    EXPECT_EQ("the secret reply\r\n", shared.model.bodytext);
}

// Files of the other user's, readable and writable by all, made under the scratch names before
// the user acts. Velk's user cannot take them away, so the action stops before the client
// runs and the other user's file keeps its bytes: nothing of the user's is written into it.
TEST_F(Plantings, AnotherUsersFileUnderAScratchNameStopsTheActionBeforeTheClientRuns) {
    const struct {
        const char* name;
        std::function<void(MainModel&, Services&)> act;
    } cases[] = {
        {kCaptureFile, [](MainModel& m, Services& s) { loadlasthops(m, s); }},
        {kBatchFile, [](MainModel& m, Services& s) { loadlasthops(m, s); }},
        {"velkout.txt", [](MainModel& m, Services& s) { cmddecodesurbClick(m, s); }},
        {"tms1.txt", [](MainModel& m, Services& s) { cmddecodesurbClick(m, s); }},
        {"tmsg.txt", [](MainModel& m, Services& s) { sendmsgClick(m, s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SharedFolder shared;
        const std::string planted = shared.file(c.name);
        const auto plant = [&] {
            std::string error;
            EXPECT_TRUE(writePrivateFile(planted, "planted", error)) << error;
            ::chmod(planted.c_str(), 0666);
        };
        ASSERT_TRUE(test::asUser(test::kNobody, plant));

        const auto act = [&] {
            test::Fakes f;
            test::PeekingPrompter peek{f.prompter};
            std::vector<Box> boxes;
            peek.onBox = [&](const Box& b) -> std::optional<Answer> {
                boxes.push_back(b);
                return Answer::Ok;
            };
            Services s{peek, f.launcher, f.clipboard, f.clock};
            f.clipboard.value = "encoded";
            shared.model.to_addr.text = "bob@example.org";
            shared.model.msg_body = "the secret message";

            c.act(shared.model, s);

            EXPECT_TRUE(f.launcher.launches.empty());
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(Icon::Critical, boxes[0].icon);
            EXPECT_NE(std::string::npos, boxes[0].text.find(c.name)) << boxes[0].text;
            EXPECT_NE(std::string::npos, boxes[0].text.find(std::strerror(EPERM))) << boxes[0].text;
        };
        EXPECT_TRUE(test::asUser(test::kOrdinaryUser, act));
        EXPECT_EQ("planted", shared.bytesOf(planted));
    }
}

// The wipes at Exit and Kill Temp File never overwrite a file of another user's: it is not
// Velk's to destroy, and it stays with a report.
TEST_F(Plantings, AnotherUsersFilesUnderTheScratchNamesAreNeverOverwrittenByTheWipe) {
    SharedFolder shared;
    std::vector<std::string> planted;
    for (const char* name : kScratchFiles) planted.push_back(shared.file(name));
    planted.push_back(shared.file("tmsg.txt.tmp-left"));  // looks like a copy Velk left
    const auto plant = [&] {
        std::string error;
        for (const std::string& path : planted) {
            EXPECT_TRUE(writePrivateFile(path, "planted", error)) << error;
            ::chmod(path.c_str(), 0666);
        }
    };
    ASSERT_TRUE(test::asUser(test::kNobody, plant));

    const auto wipeAll = [&] {
        test::Fakes f;
        std::vector<Box> boxes;
        test::PeekingPrompter peek{f.prompter};
        peek.onBox = [&](const Box& b) -> std::optional<Answer> {
            boxes.push_back(b);
            return Answer::Yes;
        };
        Services s{peek, f.launcher, f.clipboard, f.clock};
        shared.model.mnuqwipe = false;
        wipeScratchFiles(shared.model, s);
        ASSERT_EQ(std::size(kScratchFiles), boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ("Cannot Wipe File " + planted[i] + "\r\n\r\n" + kOtherUserText,
                      boxes[i].text);
        }
    };
    EXPECT_TRUE(test::asUser(test::kOrdinaryUser, wipeAll));
    for (const std::string& path : planted) EXPECT_EQ("planted", shared.bytesOf(path)) << path;
}

}  // namespace
}  // namespace velk
