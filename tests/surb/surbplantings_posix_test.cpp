// Another user's plantings in a SURB folder shared with other users (sticky, writable by all, as
// /tmp is). Under the name that Create SURB gives the client to write into: a link to a file of
// the user's, or a file of the other user's that all may write; the client writes wherever the
// name leads, so the planting goes before the client runs, or the action stops with a box. Among
// the user's reply blocks: a file of the other user's, which would carry the replies to them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "client/launcher.h"
#include "core/files.h"
#include "send/sendmsg.h"
#include "support/anotheruser_posix.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/gateways.h"
#include "support/patientprompter.h"
#include "support/peekprompter.h"
#include "surb/surbcreate.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::inputBox;
using test::msg;

const char* const kPrecious = "the user's own notes";

struct Planting {
    const char* what;
    std::function<void(const std::string& name, const std::string& victim)> plant;
};

const Planting kPlantings[] = {
    {"a link to a file of the user's",
     [](const std::string& name, const std::string& victim) {
         EXPECT_EQ(0, ::symlink(victim.c_str(), name.c_str())) << std::strerror(errno);
     }},
    {"a file of the other user's that all may write",
     [](const std::string& name, const std::string&) {
         std::string error;
         EXPECT_TRUE(writePrivateFile(name, "planted", error)) << error;
         ::chmod(name.c_str(), 0666);
     }},
};

// A SURB folder that others may add names to, with a file of the user's elsewhere.
struct SharedSurbs {
    SharedSurbs() : victim(home.file("notes.txt")) {
        fs::create_directory(prog.file("surbs"));
        ::chmod(prog.file("surbs").c_str(), 01777);
        ::chmod(prog.path().c_str(), 0755);
        ::chmod(mix.path().c_str(), 0777);
        std::string error;
        EXPECT_TRUE(writePrivateFile(victim, kPrecious, error)) << error;
        test::installFakeClient(mix.path());
        model.progdir = prog.path() + kSep;
        model.mmdir = model.curdir = mix.path();
        model.mnunoremind = true;
        model.cbohopselect.text = "4";
        model.hopcount = "4";  // as the action sets it before the summary
        model.surbfile.folder = model.includefile.folder = surbFolder(model);
    }
    std::string surb() const { return prog.file("surbs") + kSep + "mine.srb"; }
    std::string bytesOf(const std::string& path) const {
        std::string text, error;
        readFile(path, text, error);
        return text;
    }
    std::vector<test::Expect> questions() const {
        return {inputBox(surbNamePrompt(model), kSurbNameTitle, "mine"),
                inputBox(kSurbAddressPrompt, kSurbAddressTitle, "me@example.org"),
                inputBox(kSurbIdentityPrompt, kSurbIdentityTitle, "Nym"),
                inputBox(kSurbCountPrompt, kSurbCountTitle, "2")};
    }

    test::TempDir prog, mix, home;
    std::string victim;
    MainModel model;
};

class SurbPlantings : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::canPlayOtherUsers()) GTEST_SKIP() << "only root can play another user";
    }
};

// Where Velk's user may take the planting away (root may, even from a sticky folder), it goes,
// and the client writes the reply blocks into a new file of the user's own.
TEST_F(SurbPlantings, APlantingThatCanGoGoesAndTheBlocksReachAFileOfTheUsersOwn) {
    for (const Planting& p : kPlantings) {
        SCOPED_TRACE(p.what);
        SharedSurbs shared;
        ASSERT_TRUE(test::asUser(test::kNobody, [&] { p.plant(shared.surb(), shared.victim); }));

        auto launcher = makeSystemLauncher(false);
        test::PatientPrompter prompter(shared.mix.path());
        prompter.awaitCommand("generate-surbs");
        prompter.expectAll(shared.questions());
        prompter.expect(msg(surbSummaryText(shared.model, {"mine", "me@example.org", "Nym", "2"}),
                            kSurbSummaryTitle, Buttons::OkCancel, Icon::Information));
        prompter.expect(msg(kConsoleWaitText, kWaitTitle));
        test::Fakes f;
        Services s{prompter, *launcher, f.clipboard, f.clock};

        cmdmakesurbClick(shared.model, s);

        EXPECT_EQ(kPrecious, shared.bytesOf(shared.victim));
        const Entry made = inspectEntry(shared.surb());
        EXPECT_EQ(Entry::Regular, made.kind);
        EXPECT_TRUE(made.own);
        EXPECT_NE(std::string::npos,
                  shared.bytesOf(shared.surb()).find("-----BEGIN TYPE III REPLY BLOCK-----"));
        EXPECT_EQ(std::vector<std::string>{"mine.srb"}, shared.model.surbfile.names);
    }
}

// Where it cannot go, nothing is started: the user is told why, and the planting keeps what it
// held, none of the user's reply blocks.
TEST_F(SurbPlantings, APlantingThatCannotGoStopsTheActionBeforeTheClientRuns) {
    for (const Planting& p : kPlantings) {
        SCOPED_TRACE(p.what);
        SharedSurbs shared;
        ASSERT_TRUE(test::asUser(test::kNobody, [&] { p.plant(shared.surb(), shared.victim); }));
        const std::string before = shared.bytesOf(shared.surb());

        const auto act = [&] {
            test::Fakes f;
            f.prompter.expectAll(shared.questions());
            f.prompter.expect(
                msg(surbSummaryText(shared.model, {"mine", "me@example.org", "Nym", "2"}),
                    kSurbSummaryTitle, Buttons::OkCancel, Icon::Information));
            test::PeekingPrompter peek{f.prompter};
            std::vector<Box> refusals;
            peek.onBox = [&](const Box& b) -> std::optional<Answer> {
                if (b.icon != Icon::Critical) return std::nullopt;
                refusals.push_back(b);
                return Answer::Ok;
            };
            Services s{peek, f.launcher, f.clipboard, f.clock};

            cmdmakesurbClick(shared.model, s);

            EXPECT_TRUE(f.launcher.launches.empty());
            ASSERT_EQ(1u, refusals.size());
            EXPECT_NE(std::string::npos, refusals[0].text.find(shared.surb())) << refusals[0].text;
            EXPECT_NE(std::string::npos, refusals[0].text.find(std::strerror(EPERM)))
                << refusals[0].text;
        };
        EXPECT_TRUE(test::asUser(test::kOrdinaryUser, act));
        EXPECT_EQ(kPrecious, shared.bytesOf(shared.victim));
        EXPECT_EQ(before, shared.bytesOf(shared.surb()));
    }
}

// Another user who makes mine.srb anew, open to all, whenever the name is free wins every race
// between a removal of the name and the client's own open: the reply blocks would land in that
// user's file. Velk makes the file new for the client itself, so the blocks reach a file of the
// user's own, or the action stops with a box and nothing is started.
TEST_F(SurbPlantings, AUserWhoMakesTheNameAgainNeverGetsTheBlocks) {
    SharedSurbs shared;
    shared.model.mnuqwipe = true;
    const std::string name = shared.surb();
    test::Meanwhile racer(test::kNobody, [&name] {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            ::fchmod(fd, 0666);
            ::close(fd);
        }
    });
    ASSERT_TRUE(test::waitFor([&] { return entryExists(name); }));

    auto launcher = makeSystemLauncher(false);
    test::Fakes f;
    f.prompter.expectAll(shared.questions());
    f.prompter.expect(msg(surbSummaryText(shared.model, {"mine", "me@example.org", "Nym", "2"}),
                          kSurbSummaryTitle, Buttons::OkCancel, Icon::Information));
    test::PeekingPrompter peek{f.prompter};
    std::vector<Box> refusals;
    bool ran = false;
    peek.onBox = [&](const Box& b) -> std::optional<Answer> {
        if (b.icon == Icon::Critical) {
            refusals.push_back(b);
        } else if (b.title == kWaitTitle) {
            ran = true;
            test::waitForCall(shared.mix.path(), "generate-surbs");
        } else {
            return std::nullopt;
        }
        return Answer::Ok;
    };
    Services s{peek, *launcher, f.clipboard, f.clock};

    cmdmakesurbClick(shared.model, s);
    racer.stop();

    const Entry left = inspectEntry(name);
    if (ran) {
        EXPECT_TRUE(refusals.empty());
        EXPECT_TRUE(left.own);
        EXPECT_NE(std::string::npos,
                  shared.bytesOf(name).find("-----BEGIN TYPE III REPLY BLOCK-----"));
    } else {
        EXPECT_TRUE(test::readInvocations(shared.mix.path()).empty());
        ASSERT_EQ(1u, refusals.size());
        EXPECT_NE(std::string::npos, refusals[0].text.find(name)) << refusals[0].text;
    }
    if (!left.own) {
        EXPECT_EQ("", shared.bytesOf(name));
    }
}

// Reply blocks only the user made: another user's file would send the replies through that
// user's block, and a second name of a file (which another user may give any file of the
// user's) would put that file into the message. Neither is listed, and a name that comes to
// stand for one after the lists were read is refused with a box when it is used.
TEST_F(SurbPlantings, ReplyBlocksThatAreNotTheUsersOwnAreNeitherListedNorSent) {
    test::GatewayDomains gateways;
    SharedSurbs shared;
    const std::string surbs = shared.prog.file("surbs");
    std::string error;
    ASSERT_TRUE(writePrivateFile(inFolder(surbs, "own.srb"), "OWN BLOCK\r\n", error)) << error;
    ASSERT_TRUE(writePrivateFile(inFolder(surbs, "empty.srb"), "", error)) << error;
    ASSERT_EQ(0, ::link(shared.victim.c_str(), inFolder(surbs, "second.srb").c_str()));
    ASSERT_TRUE(test::asUser(test::kNobody, [&] {
        std::string e;
        EXPECT_TRUE(writePrivateFile(inFolder(surbs, "theirs.srb"), "THEIR BLOCK\r\n", e)) << e;
        ::chmod(inFolder(surbs, "theirs.srb").c_str(), 0644);
    }));

    MainModel& m = shared.model;
    rereadSurbLists(m);
    EXPECT_EQ(std::vector<std::string>{"own.srb"}, m.surbfile.names);
    EXPECT_EQ(std::vector<std::string>{"own.srb"}, m.includefile.names);

    m.cbofirsthop.text = m.cbolasthop.text = "Auto";
    m.cbom2n.text = "None";
    m.chkclearonsend = false;
    m.mnuqwipe = true;
    m.mnuakillsent = true;
    for (const char* name : {"theirs.srb", "second.srb"}) {
        for (const bool reply : {false, true}) {
            SCOPED_TRACE(std::string(name) + (reply ? " as the reply block" : " included"));
            MainModel x = m;
            x.to_addr.text = "bob@example.org";
            x.msg_body = "Hi";
            if (reply) {
                x.chksurb = true;
                x.replysurb = name;
            } else {
                x.chkincsurb = true;
                x.incsurb = name;
            }
            test::Fakes f;
            test::PeekingPrompter peek{f.prompter};
            std::vector<Box> refusals;
            peek.onBox = [&](const Box& b) -> std::optional<Answer> {
                refusals.push_back(b);
                return Answer::Ok;
            };
            Services s{peek, f.launcher, f.clipboard, f.clock};

            sendmsgClick(x, s);

            EXPECT_TRUE(f.launcher.launches.empty());
            EXPECT_FALSE(entryExists(shared.mix.file("tmsg.txt")));
            EXPECT_EQ("Hi", x.msg_body);
            ASSERT_EQ(1u, refusals.size());
            EXPECT_EQ(Icon::Critical, refusals[0].icon);
            EXPECT_NE(std::string::npos, refusals[0].text.find(inFolder(surbs, name)))
                << refusals[0].text;
            EXPECT_TRUE(fileExists(inFolder(surbs, name)));
        }
    }
    // A reply block kept while SURB Reply is unticked is not used, so it stops nothing.
    MainModel kept = m;
    kept.to_addr.text = "bob@example.org";
    kept.chksurb = false;
    kept.replysurb = "theirs.srb";
    test::Fakes f;
    sendmsgClick(kept, f.services);
    EXPECT_EQ(1u, f.launcher.launches.size());
    EXPECT_EQ(kPrecious, shared.bytesOf(shared.victim));
}

}  // namespace
}  // namespace velk
