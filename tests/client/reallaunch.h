#pragma once
// Fixtures for tests that start the stand-in client through the system launcher for real.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/commands.h"
#include "client/launcher.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/platform.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/patientprompter.h"

namespace velk::test {

// A Mixminion folder whose name holds a blank, with the stand-in in it.
class RealLaunch : public ::testing::Test {
  protected:
    RealLaunch() : mmdir(dir.file("Mixminion Client")) {
        std::filesystem::create_directory(mmdir);
        installFakeClient(mmdir);
    }
    // Must stay declared before mmdir, which is built from it: members are initialised in the
    // order of their declaration.
    TempDir dir;
    std::string mmdir;
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
};

class RealCapture : public RealLaunch {
  protected:
    RealCapture() {
        model.mmdir = mmdir;
        model.curdir = dir.path();
        model.mnuqwipe = true;
    }
    std::string capture(const std::vector<std::string>& lines, const std::string& lastCommand) {
        PatientPrompter prompter(mmdir);
        prompter.awaitCommand(lastCommand);
        prompter.expect(test::msg(kWaitText, kWaitTitle, Buttons::Ok, Icon::None));
        Services services{prompter, *launcher, fakes.clipboard, fakes.clock};
        std::string text;
        // If the reader is not called, text stays empty, and the caller gets an empty string
        // besides the failure.
        EXPECT_TRUE(batchCapture(model, services, lines, [&](const std::string& t) { text = t; }));
        EXPECT_FALSE(fileExists(inFolder(mmdir, kBatchFile)));
        EXPECT_FALSE(fileExists(inFolder(mmdir, kCaptureFile)));
        return text;
    }
    MainModel model;
    Fakes fakes;
};

}  // namespace velk::test
