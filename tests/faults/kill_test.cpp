// A child saves velk.ini over and over and is killed at random moments, as a power cut or a
// crash would stop it: whatever moment it dies at, the file reads back as one whole record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "core/files.h"
#include "core/settings.h"
#include "support/fakes.h"

namespace velk {
namespace {

class SilentPrompter : public Prompter {
  public:
    Answer message(const Box&) override { return Answer::Ok; }
    std::string input(const std::string&, const std::string&, const std::string&) override {
        return "";
    }
};

MainModel modelWith(const std::string& prefix, test::TempDir& dir) {
    MainModel m;
    m.progdir = dir.path() + kSep;
    m.mmdir = "/opt/" + prefix;
    // Large enough that a write takes many system calls and a kill often lands inside one.
    for (int i = 0; i < 2000; ++i)
        m.to_addr.entries.push_back(prefix + std::to_string(i) + "@example.org");
    m.sigline1 = prefix + " signature";
    return m;
}

TEST(KilledWhileSaving, VelkIniIsAlwaysTheOldRecordOrTheNew) {
    test::TempDir dir;
    SilentPrompter prompter;
    test::RecordingLauncher launcher;
    test::FakeClipboard clipboard;
    test::FixedClock clock;
    Services services{prompter, launcher, clipboard, clock};
    const MainModel oldModel = modelWith("old", dir);
    const MainModel newModel = modelWith("new", dir);
    const std::string oldText = settingsText(recordFromModel(oldModel));
    const std::string newText = settingsText(recordFromModel(newModel));
    writeini(oldModel, services);

    std::mt19937 gen(12);  // fixed, so a finding can be replayed
    std::uniform_int_distribution<int> micros(0, 4000);
    for (int kill = 0; kill < 200; ++kill) {
        int ready[2];
        ASSERT_EQ(0, pipe(ready));
        pid_t child = fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            close(ready[0]);
            // One whole save first, then word to the parent: every kill lands inside the loop.
            writeini(newModel, services);
            (void)!write(ready[1], "r", 1);
            for (bool flip = true;; flip = !flip) writeini(flip ? oldModel : newModel, services);
        }
        close(ready[1]);
        char word = 0;
        ASSERT_EQ(1, read(ready[0], &word, 1));
        close(ready[0]);
        usleep(static_cast<useconds_t>(micros(gen)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));

        std::string text, error;
        ASSERT_TRUE(readFile(settingsPath(oldModel), text, error))
            << "kill " << kill << ": " << error;
        ASSERT_TRUE(text == oldText || text == newText)
            << "kill " << kill << " left " << text.size() << " bytes of neither record";
    }
}

}  // namespace
}  // namespace velk
