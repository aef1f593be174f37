// A pipe or a link to a device that never ends, swapped in under a name Velk reads while the
// client runs, neither freezes the program nor fills its memory: the action says why in a box,
// and the program still answers and exits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "client/commands.h"
#include "client/runner.h"
#include "core/files.h"
#include "send/sendmsg.h"
#include "session/scratch.h"
#include "support/fakes.h"
#include "support/gateways.h"
#include "support/readytosend.h"
#include "surb/decode.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// Runs capture, decode and send against names that hold a pipe or an endless device link. Each
// test loops over the plantings with a fresh Rig; for capture and decode the swap happens inside
// the launcher's launch call, after the command has begun and before it reads the result, while
// the send test plants beforehand. A read that blocked would hang the test, so reaching the final
// exitProgram is part of the check.
struct Planting {
    const char* what;
    // Returns whether the planting was made. The name must be free, as mkfifo and symlink both
    // fail on an existing one.
    std::function<bool(const std::string& path)> plant;
    // The explanation the box must carry, which differs because a link is refused as a link,
    // whatever it points to.
    const char* reason;
};

// Built once and kept for the whole run, so references to its elements stay valid inside stored
// callbacks.
const std::vector<Planting>& plantings() {
    static const std::vector<Planting> all = {
        {"a pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0666) == 0; },
         kNotRegularText},
        {"a link to /dev/zero",
         [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; },
         kLinkText},
    };
    return all;
}

// The client, as a hostile or broken one would: whatever stood under the name makes way for
// the planting while Velk waits.
class PlantingLauncher : public Launcher {
  public:
    // While this is empty, launch does nothing but report its default result.
    std::function<void()> plant;
    LaunchResult launch(const std::string&, const std::string&, WindowStyle) override {
        if (plant) plant();
        return {};
    }
};

// Declaration order matters: the folders come before m and the fakes before services, since the
// later initializers use them.
struct Rig {
    test::GatewayDomains gateways;
    test::TempDir prog, mix;
    test::ScriptedPrompter prompter;
    PlantingLauncher launcher;
    test::FakeClipboard clipboard;
    test::FixedClock clock;
    Services services{prompter, launcher, clipboard, clock};
    MainModel m = test::readyToSend(prog.path(), mix.path());

    // The callback runs after this method has returned, so path is copied, while c may be held by
    // reference because the list outlives the tests. The error code keeps a failed removal from
    // throwing, and removing a link leaves its target alone.
    void plantAtLaunch(const Planting& c, const std::string& path) {
        launcher.plant = [&c, path] {
            std::error_code ec;
            fs::remove(path, ec);
            ASSERT_TRUE(c.plant(path));
        };
    }
};

TEST(PlantedReads, TheCaptureSaysWhyAndTheProgramGoesOn) {
    for (const Planting& c : plantings()) {
        SCOPED_TRACE(c.what);
        Rig r;
        r.plantAtLaunch(c, r.mix.file(kCaptureFile));
        r.prompter.expectAll({test::msg(kWaitText, kWaitTitle),
                              test::msg(captureUnreadableText(c.reason), kProgramTitle, Buttons::Ok,
                                        Icon::Critical)});
        // Shows whether the handler was called: a capture that cannot be read must not reach it,
        // not even with empty text.
        bool read = false;
        EXPECT_FALSE(batchCapture(r.m, r.services, {"mixminion list-servers > tempfile.tmp"},
                                  [&](const std::string&) { read = true; }));
        EXPECT_FALSE(read);
        EXPECT_TRUE(exitProgram(r.m, r.services));
    }
}

TEST(PlantedReads, TheDecodedReplySaysWhyAndTheProgramGoesOn) {
    for (const Planting& c : plantings()) {
        SCOPED_TRACE(c.what);
        Rig r;
        // Gives the decode something to work on, so that it gets as far as launching the client.
        r.clipboard.value = "an encoded reply";
        r.plantAtLaunch(c, r.mix.file("velkout.txt"));
        r.prompter.expectAll(
            {test::msg(kDecodeWaitText), test::msg(decodedUnreadableText(c.reason), kProgramTitle,
                                                   Buttons::Ok, Icon::Critical)});
        cmddecodesurbClick(r.m, r.services);
        // Nothing from the planted file may end up in the message body.
        EXPECT_EQ("", r.m.msg_body);
        EXPECT_TRUE(exitProgram(r.m, r.services));
    }
}

TEST(PlantedReads, AnIncludedSurbIsLeftOutAndTheSendGoesOn) {
    for (const Planting& c : plantings()) {
        SCOPED_TRACE(c.what);
        Rig r;
        // Planted directly, since the SURB is an input to the send and not something the client
        // writes. A failed planting stops the test, which would otherwise check a merely missing
        // file.
        ASSERT_TRUE(c.plant(surbPath(r.m, "planted.srb")));
        r.m.msg_body = "Hi";
        r.m.chkincsurb = true;
        r.m.incsurb = "planted.srb";
        // The usual reminder is the only box expected; the unreadable SURB brings none of its own.
        r.prompter.expect(
            test::msg("Once this message is successfully sent\r\nYou should delete the SURB "
                      "file: planted.srb"));
        sendmsgClick(r.m, r.services);
        std::string body, error;
        ASSERT_TRUE(readFile(r.mix.file("tmsg.txt"), body, error)) << error;
        // The file holds "Hi" and five line ends, with nothing from the SURB between or after
        // them.
        EXPECT_EQ("Hi\r\n\r\n\r\n\r\n\r\n", body);
        EXPECT_TRUE(exitProgram(r.m, r.services));
    }
}

}  // namespace
}  // namespace velk
