#include "client/runner.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "client/commands.h"
#include "core/files.h"
#include "core/platform.h"
#include "support/fakes.h"
#include "support/systemtext.h"

namespace velk {
namespace {

using test::msg;

// Looks at the folder the moment the batch is launched, and plays the client by writing the
// capture file when given output to write.
class SnoopingLauncher : public Launcher {
  public:
    std::vector<test::Launch> launches;
    std::string batchAtLaunch;
    Entry captureAtLaunch;
    bool captureOwnerOnly = false;
    // Without a value nothing is written, and the capture file stays as batchCapture made it.
    std::optional<std::string> output;
    bool removesCapture = false;
    LaunchResult result;

    // The order matters. The folder is inspected before the output is written, or the size seen
    // would be that of the output. The write appends, like the >> in the batch lines, so bytes
    // left from an earlier run would show up in front of it. The removal comes last, so it takes
    // the fresh output away too.
    LaunchResult launch(const std::string& commandLine, const std::string& workDir,
                        WindowStyle style) override {
        launches.push_back({commandLine, workDir, style});
        std::string error;
        readFile(inFolder(workDir, kBatchFile), batchAtLaunch, error);
        const std::string capture = inFolder(workDir, kCaptureFile);
        captureAtLaunch = inspectEntry(capture);
        // An exact comparison: one more permission bit, such as read for the group, makes it
        // false.
        captureOwnerOnly =
            std::filesystem::status(test::u8path(capture)).permissions() ==
            (std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // As the interpreter's redirection does: through whatever stands under the name.
        if (result.ok && output)
            std::ofstream(capture, std::ios::binary | std::ios::app) << *output;
        if (removesCapture) std::filesystem::remove(test::u8path(capture));
        return result;
    }
};

// Scripted where the launch succeeds. A run that stops earlier, or whose launch fails, has nothing
// to wait for and must not show it.
test::Expect waitPrompt() { return msg(kWaitText, kWaitTitle, Buttons::Ok, Icon::None); }

class BatchCapture : public ::testing::Test {
  protected:
    BatchCapture() {
        model.mmdir = dir.path();
        // Starts outside the Mixminion folder, so a test can tell whether the run moved it: a
        // launched capture leaves dir.path() here, a refused line leaves this value.
        model.curdir = "/elsewhere";
        // With this set the wipes raise no prompts, so a test scripts just those of its own case.
        // The tests about wiping turn it off.
        model.mnuqwipe = true;
        launcher.output = "captured\r\n";
    }

    bool capture(const std::vector<std::string>& lines) {
        return batchCapture(model, services, lines, [&](const std::string& text) {
            // The count tells an empty capture (one call with "") from a capture that was not read
            // at all; read is "" in both cases.
            readCount += 1;
            read = text;
        });
    }

    bool scratchLeft() const {
        return fileExists(dir.file(kBatchFile)) || fileExists(dir.file(kCaptureFile));
    }

    test::TempDir dir;
    MainModel model;
    test::Fakes fakes;
    SnoopingLauncher launcher;
    // Has to follow fakes and launcher, since it is built from them in declaration order.
    Services services{fakes.prompter, launcher, fakes.clipboard, fakes.clock};
    int readCount = 0;
    std::string read;
};

// The lines end in CR LF on POSIX too. Just the commands whose output is wanted carry the
// redirection, so what update-servers prints does not reach the reader.
TEST_F(BatchCapture, WritesEachCallersBatchFileByteForByte) {
    // The POSIX row shows the quoting of a path with a blank: it is put in single quotes, and the
    // quote in it's becomes '\'', which closes the quoting, adds an escaped quote and opens it
    // again.
    const struct {
        const char* caller;
        std::vector<std::string> lines;
        std::string batch;
    } cases[] = {
        {"server refresh", serverRefreshLines(),
         "mixminion update-servers\r\n"
         "mixminion list-servers -D no -F caps -r >>tempfile.tmp\r\n"
         "exit\r\n"},
        {"inspect queue", inspectQueueLines(),
         "mixminion inspect-queue >>tempfile.tmp\r\n"
         "exit\r\n"},
        {"inspect surb", *inspectSurbLines("/home/u/velk/surbs/mine.srb"),
         "mixminion inspect-surbs /home/u/velk/surbs/mine.srb >>tempfile.tmp\r\n"
         "exit\r\n"},
#ifndef _WIN32
        {"inspect surb, folder with a blank", *inspectSurbLines("/home/u/my velk/surbs/it's.srb"),
         "mixminion inspect-surbs '/home/u/my velk/surbs/it'\\''s.srb' >>tempfile.tmp\r\n"
         "exit\r\n"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        // The launcher and the model are shared by the cases: without this reset launches would
        // grow past one, and without the next a moved curdir would hide a run that failed to move
        // it.
        launcher.launches.clear();
        model.curdir = "/elsewhere";
        fakes.prompter.expect(waitPrompt());

        EXPECT_TRUE(capture(c.lines));

        EXPECT_EQ(launcher.batchAtLaunch, c.batch);
        // The redirection finds a new empty file of Velk's own, not whatever stood there.
        EXPECT_EQ(launcher.captureAtLaunch.kind, Entry::Regular);
        EXPECT_EQ(launcher.captureAtLaunch.size, 0);
        if (kOwnerOnlyFiles) {
            EXPECT_TRUE(launcher.captureOwnerOnly);
        }
        // An assertion that ends the test, because the lines below index the first launch.
        ASSERT_EQ(launcher.launches.size(), 1u);
        EXPECT_EQ(launcher.launches[0].commandLine, "dolist.bat");
        EXPECT_EQ(launcher.launches[0].workDir, dir.path());
        // Watched, so hidden: its end closes the wait prompt.
        EXPECT_EQ(launcher.launches[0].style, WindowStyle::Hidden);
        EXPECT_EQ(read, "captured\r\n");
        EXPECT_EQ(model.curdir, dir.path());
        EXPECT_FALSE(scratchLeft());
    }
}

TEST_F(BatchCapture, WipesAStaleCaptureFirstAndBothScratchFilesAfter) {
    model.mnuqwipe = false;
    std::string error;
    ASSERT_TRUE(writePrivateFile(dir.file(kCaptureFile), "stale output", error));
    const std::size_t batchLength =
        std::string("mixminion inspect-queue >>tempfile.tmp\r\nexit\r\n").size();
    // One wipe raises three prompts in this order: the question, the length in bytes and the
    // report.
    auto wiped = [](const std::string& name, std::size_t length) {
        return std::vector<test::Expect>{
            msg("File selected is " + name + "\r\n\r\nSure to wipe??", kProgramTitle,
                Buttons::YesNo, Icon::Critical, Answer::Yes),
            msg("file is  " + std::to_string(length) + " bytes long"),
            msg(name + " Wiped"),
        };
    };
    // The lengths tell the two wipes of tempfile.tmp apart: 12 is "stale output", wiped before the
    // launch, and 10 is "captured\r\n", wiped after it. The batch file between them has 46 bytes.
    fakes.prompter.expectAll(wiped("tempfile.tmp", 12));
    fakes.prompter.expect(waitPrompt());
    fakes.prompter.expectAll(wiped("dolist.bat", batchLength));
    fakes.prompter.expectAll(wiped("tempfile.tmp", 10));

    EXPECT_TRUE(capture(inspectQueueLines()));

    EXPECT_EQ(launcher.captureAtLaunch.size, 0);
    EXPECT_EQ(read, "captured\r\n");
    EXPECT_FALSE(scratchLeft());
}

// The redirection would write into an old capture that is still there: one the user keeps
// from the wipe is removed unwiped, as the new run replaces it all the same.
TEST_F(BatchCapture, AStaleCaptureKeptFromTheWipeIsRemovedAndTheCaptureGoesOn) {
    model.mnuqwipe = false;
    std::string error;
    ASSERT_TRUE(writePrivateFile(dir.file(kCaptureFile), "stale output", error));
    const std::size_t batchLength =
        std::string("mixminion inspect-queue >>tempfile.tmp\r\nexit\r\n").size();
    auto sure = [](const std::string& name, Answer answer) {
        return msg("File selected is " + name + "\r\n\r\nSure to wipe??", kProgramTitle,
                   Buttons::YesNo, Icon::Critical, answer);
    };
    fakes.prompter.expectAll({sure("tempfile.tmp", Answer::No), waitPrompt(),
                              sure("dolist.bat", Answer::No), sure("tempfile.tmp", Answer::No)});

    EXPECT_TRUE(capture(inspectQueueLines()));

    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.captureAtLaunch.kind, Entry::Regular);
    EXPECT_EQ(launcher.captureAtLaunch.size, 0);
    EXPECT_EQ(launcher.batchAtLaunch.size(), batchLength);
    EXPECT_EQ(read, "captured\r\n");
}

TEST_F(BatchCapture, APlantedLinkIsRemovedAndWhatItLeadsToKeepsItsBytes) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        bool hard;
    } cases[] = {
        {kCaptureFile, false}, {kCaptureFile, true}, {kBatchFile, false}, {kBatchFile, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.hard ? " as a second name" : " as a link"));
        // The victim stands in a folder of its own, outside the one the capture works in, so the
        // link is the one way to it.
        test::TempDir elsewhere;
        const std::string victim = elsewhere.file("victim");
        std::ofstream(victim, std::ios::binary) << "precious";
        std::error_code ec;
        fs::remove(dir.file(c.name), ec);  // whatever an earlier case left
        if (c.hard)
            fs::create_hard_link(victim, dir.file(c.name), ec);
        else
            fs::create_symlink(victim, dir.file(c.name), ec);
        // Ends the whole test, not just this case, at the first kind of link the system refuses to
        // make.
        if (ec) GTEST_SKIP() << "no links here: " << ec.message();
        fakes.prompter.expect(waitPrompt());

        EXPECT_TRUE(capture(inspectQueueLines()));

        std::string kept, error;
        ASSERT_TRUE(readFile(victim, kept, error)) << error;
        // Both a wipe and the client's appended output would reach the victim through a link that
        // was still in place; either would change these bytes.
        EXPECT_EQ("precious", kept);
        EXPECT_EQ("captured\r\n", read);
        EXPECT_FALSE(entryExists(dir.file(c.name)));
    }
}

TEST_F(BatchCapture, AFolderUnderTheCaptureNameStopsBeforeAnythingRuns) {
    std::filesystem::create_directory(dir.file(kCaptureFile));
    // An entry inside shows that the folder is not emptied to make room for the capture.
    std::ofstream(dir.file(std::string(kCaptureFile) + "/inside")) << "kept";
    fakes.prompter.expect(
        msg(unremovableText(inFolder(dir.path(), kCaptureFile),
                            std::make_error_code(std::errc::is_a_directory).message()),
            kProgramTitle, Buttons::Ok, Icon::Critical));

    EXPECT_FALSE(capture(inspectQueueLines()));

    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_FALSE(entryExists(dir.file(kBatchFile)));
    EXPECT_TRUE(fileExists(dir.file(std::string(kCaptureFile) + "/inside")));
}

// The capture file is made before the launch, so a client that prints nothing still leaves an
// empty one to read: the capture succeeds and the reader is called once.
TEST_F(BatchCapture, NoOutputReadsAsAnEmptyCapture) {
    launcher.output.reset();
    fakes.prompter.expect(waitPrompt());

    EXPECT_TRUE(capture(serverRefreshLines()));

    EXPECT_EQ(readCount, 1);
    EXPECT_EQ(read, "");
    EXPECT_FALSE(scratchLeft());
}

TEST_F(BatchCapture, ACaptureLargerThanAnyListingIsReportedAndNotRead) {
    for (const std::int64_t size : {kCaptureLimit, kCaptureLimit + 1}) {
        SCOPED_TRACE(size);
        readCount = 0;
        launcher.output = std::string(static_cast<std::size_t>(size), 'y');
        fakes.prompter.expect(waitPrompt());
        const bool taken = size <= kCaptureLimit;
        if (!taken)
            fakes.prompter.expect(msg(captureUnreadableText(tooLargeText(kCaptureLimit)),
                                      kProgramTitle, Buttons::Ok, Icon::Critical));

        EXPECT_EQ(taken, capture(inspectQueueLines()));

        EXPECT_EQ(readCount, taken ? 1 : 0);
        EXPECT_FALSE(scratchLeft());
    }
}

TEST_F(BatchCapture, ACaptureGoneBeforeTheReadIsReportedAndNotRead) {
    launcher.output.reset();
    // Unlike a client without output, this one leaves no file at all, which counts as a failure
    // and not as an empty text.
    launcher.removesCapture = true;
    fakes.prompter.expect(waitPrompt());
    fakes.prompter.expect(msg(captureUnreadableText(test::missingFileText()), kProgramTitle,
                              Buttons::Ok, Icon::Critical));

    EXPECT_FALSE(capture(serverRefreshLines()));

    EXPECT_EQ(readCount, 0);
    EXPECT_FALSE(scratchLeft());
}

// The scratch files are already there when the launch fails, so this path has to remove them as
// well.
TEST_F(BatchCapture, FailedLaunchIsReportedAndEndsTheCapture) {
    launcher.result = {false, "dolist.bat: Permission denied"};
    fakes.prompter.expect(msg(launchFailedText("dolist.bat", "dolist.bat: Permission denied"),
                              kProgramTitle, Buttons::Ok, Icon::Critical));

    EXPECT_FALSE(capture(inspectQueueLines()));

    EXPECT_EQ(readCount, 0);
    EXPECT_FALSE(scratchLeft());
}

TEST_F(BatchCapture, LineBreakInALineIsRefusedBeforeAnythingHappens) {
    fakes.prompter.expect(msg(kLineBreakText, kProgramTitle, Buttons::Ok, Icon::Critical));

    // Written to the batch file, this single line would become two, the second a command of its
    // own. The refusal comes before curdir moves.
    EXPECT_FALSE(capture({"mixminion inspect-surbs /s/a\r\ntouch x >tempfile.tmp"}));

    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_EQ(model.curdir, "/elsewhere");
    EXPECT_FALSE(scratchLeft());
    // Here the line break is caught one step earlier: no lines are made for such a path, so there
    // is nothing to hand to batchCapture.
    EXPECT_FALSE(inspectSurbLines("/s/a\nb.srb"));
}

// Asks for a second capture while the first one's wait prompt is open, as a timer could.
class ReenteringPrompter : public test::ScriptedPrompter {
  public:
    std::function<void()> onWait;
    Answer message(const Box& box) override {
        // The hook is emptied before it is called, so a wait prompt raised from inside it would
        // not start it again.
        if (box.title == kWaitTitle && onWait) std::exchange(onWait, nullptr)();
        return ScriptedPrompter::message(box);
    }
};

TEST_F(BatchCapture, OnlyOneCaptureAtATime) {
    ReenteringPrompter prompter;
    Services reentrant{prompter, launcher, fakes.clipboard, fakes.clock};
    bool busyDuring = false;
    bool secondRan = true;
    prompter.onWait = [&] {
        busyDuring = model.capturing;
        secondRan = batchCapture(model, reentrant, inspectQueueLines(),
                                 [](const std::string&) { ADD_FAILURE() << "second read"; });
    };
    // Comes before the wait prompt, although that one opens first: the hook makes the second
    // request before the base class gets to handle the outer prompt.
    prompter.expect(msg(kCaptureBusyText, kProgramTitle, Buttons::Ok, Icon::Information));
    prompter.expect(waitPrompt());

    EXPECT_TRUE(batchCapture(model, reentrant, serverRefreshLines(),
                             [&](const std::string& text) { read = text; }));

    EXPECT_TRUE(busyDuring);
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(read, "captured\r\n");
    // The flag must be down again at the end, or the next capture would be turned away as busy.
    EXPECT_FALSE(model.capturing);
}

TEST(DirectLaunch, WindowAndFolderFollowTheCaller) {
    const struct {
        bool debug;
        WindowStyle style;
    } debugRule[] = {{false, WindowStyle::Hidden}, {true, WindowStyle::NormalFocus}};
    for (const auto& c : debugRule) {
        MainModel model;
        model.chkdebug = c.debug;
        EXPECT_EQ(debugStyle(model), c.style) << c.debug;
    }

    test::Fakes fakes;
    MainModel model;
    model.mmdir = "/mix";
    model.curdir = "/start";
    EXPECT_TRUE(directLaunch(model, fakes.services, "/mix/mixminion flush ", WindowStyle::Hidden));
    // With WorkFolder::Mmdir the run starts in mmdir and curdir stays there afterwards. The call
    // above leaves it out and runs in curdir as it stands, "/start".
    EXPECT_TRUE(directLaunch(model, fakes.services, "mixminion decode", WindowStyle::NormalFocus,
                             WorkFolder::Mmdir));
    ASSERT_EQ(fakes.launcher.launches.size(), 2u);
    EXPECT_EQ(fakes.launcher.launches[0].commandLine, "/mix/mixminion flush ");
    EXPECT_EQ(fakes.launcher.launches[0].workDir, "/start");
    EXPECT_EQ(fakes.launcher.launches[0].style, WindowStyle::Hidden);
    EXPECT_EQ(fakes.launcher.launches[1].workDir, "/mix");
    EXPECT_EQ(model.curdir, "/mix");
}

TEST(DirectLaunch, FailureNamesTheCommandLineAndTheReason) {
    test::Fakes fakes;
    MainModel model;
    fakes.launcher.result = {false, "/mix/mixminion: No such file or directory"};
    // The blank at the end of the command line is kept in the message, just as it is passed on to
    // the launcher.
    fakes.prompter.expect(
        msg("Cannot start\r\n\r\n/mix/mixminion flush \r\n\r\n/mix/mixminion: No such file or "
            "directory",
            kProgramTitle, Buttons::Ok, Icon::Critical));

    EXPECT_FALSE(
        directLaunch(model, fakes.services, "/mix/mixminion flush ", WindowStyle::NormalFocus));
}

// A run meant to be seen that found no terminal to show it in: the user learns it once, and
// the launch goes on.
TEST(DirectLaunch, ARunWithNoTerminalToShowItSaysSoOnce) {
    test::Fakes fakes;
    MainModel model;
    fakes.launcher.result.unseen = true;
    fakes.prompter.expect(
        test::unbiddenBox(msg(kNoTerminalText, kProgramTitle, Buttons::Ok, Icon::Information)));

    EXPECT_TRUE(
        directLaunch(model, fakes.services, "/mix/mixminion decode", WindowStyle::NormalFocus));
    EXPECT_TRUE(
        directLaunch(model, fakes.services, "/mix/mixminion flush", WindowStyle::NormalFocus));
    EXPECT_EQ(fakes.launcher.launches.size(), 2u);
}

}  // namespace
}  // namespace velk
