#pragma once
// A scripted prompter that answers each wait prompt only once the stand-in client has
// finished one more call of the awaited command, as a user would who waits for the console
// window to close.
#include <map>
#include <string>

#include "client/commands.h"
#include "client/runner.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/release.h"

namespace velk::test {

// The client's last record is not the end of the batch: cmd.exe still reads its "exit".
inline void waitForBatchEnd(const std::string& folder) {
    EXPECT_TRUE(waitFor([&] { return freeToWipe(inFolder(folder, kBatchFile)); }))
        << "the batch job never ended";
}

class PatientPrompter : public ScriptedPrompter {
  public:
    explicit PatientPrompter(std::string folder) : folder_(std::move(folder)) {}

    // The command whose next call the following wait prompts wait for.
    void awaitCommand(std::string command) { command_ = std::move(command); }

    Answer message(const Box& box) override {
        if (box.title == kWaitTitle && !command_.empty()) {
            const std::size_t want = ++waited_[command_];
            EXPECT_TRUE(waitFor([&] { return callsOf(command_) >= want; }))
                << "the stand-in client never finished '" << command_ << "'";
            waitForBatchEnd(folder_);
        }
        return ScriptedPrompter::message(box);
    }

    std::size_t callsOf(const std::string& command) const {
        std::size_t n = 0;
        for (const Invocation& c : readInvocations(folder_))
            if (!c.args.empty() && c.args[0] == command) ++n;
        return n;
    }

  private:
    std::string folder_;
    std::string command_;
    std::map<std::string, std::size_t> waited_;
};

}  // namespace velk::test
