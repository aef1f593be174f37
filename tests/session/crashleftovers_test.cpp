// Scratch files an earlier run left in the Mixminion folder (it was killed, or its window was
// closed without File | Exit) are wiped at the next start, without a word whatever Quiet Wipe
// says. While another running copy of Velk uses the same folder they are its own: they stay.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/platform.h"
#include "core/scratchfiles.h"
#include "core/settings.h"
#include "session/startup.h"
#include "support/fakes.h"

namespace velk {
namespace {

// Two settings folders, as two copies of Velk have, over one Mixminion folder.
class Leftovers : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(mix.file(kClientExe)) << "client";
        SettingsRecord record;
        record.mmdir = mix.path();
        record.quietWipe = false;  // and still not a box
        for (test::TempDir* prog : {&progA, &progB})
            std::ofstream(prog->file("velk.ini"), std::ios::binary) << settingsText(record);
    }
    // What a run killed in the middle of its work leaves, a copy half made beside its file
    // among it.
    std::vector<std::string> leave() {
        std::vector<std::string> names(kScratchFiles.begin(), kScratchFiles.end());
        names.push_back("tmsg.txt.tmp-k3J9x");
        std::string error;
        for (const std::string& name : names)
            EXPECT_TRUE(writePrivateFile(mix.file(name), "the secret message", error)) << error;
        return names;
    }
    std::vector<std::string> left(const std::vector<std::string>& names) const {
        std::vector<std::string> there;
        for (const std::string& name : names)
            if (entryExists(mix.file(name))) there.push_back(name);
        return there;
    }
    // A copy that starts and runs until the result goes.
    std::unique_ptr<MainModel> start(test::TempDir& prog) {
        auto model = std::make_unique<MainModel>();
        test::Fakes f;  // no box expected
        EXPECT_TRUE(startup(*model, f.services, prog.path() + kSep));
        return model;
    }

    test::TempDir mix, progA, progB;
};

TEST_F(Leftovers, AreWipedQuietlyAtTheNextStart) {
    const std::vector<std::string> names = leave();
    const auto running = start(progA);
    EXPECT_EQ(left(names), std::vector<std::string>{});
}

TEST_F(Leftovers, StayWhileAnotherCopyUsesTheFolderAndGoOnceNoneDoes) {
    auto first = start(progA);
    const std::vector<std::string> names = leave();
    auto second = start(progB);
    EXPECT_EQ(left(names), names) << "the first copy is still at work with them";

    // The first copy ends; the second still runs, and a third start leaves them to it.
    first.reset();
    auto third = start(progA);
    EXPECT_EQ(left(names), names) << "the second copy is still at work with them";

    second.reset();
    third.reset();
    const auto fourth = start(progB);
    EXPECT_EQ(left(names), std::vector<std::string>{});
}

}  // namespace
}  // namespace velk
