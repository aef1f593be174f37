#pragma once
// A run shown in a console window of its own (Windows) goes through Velk's console relay,
// velkconsole.exe beside velk.exe: it starts the client's command line as it stands, with the
// console as the client's input (its passphrase prompt reads the console), shows what the
// client prints there and hands it to Velk too, says how the client ended, and keeps the
// console open until Enter unless Velk takes the run.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/services.h"

namespace velk {

// The relay's program file, beside the running program.
inline constexpr const char* kConsoleRelayName = "velkconsole.exe";

// Reads the relay's frames as they arrive, in pieces of any size. The client's output passes
// straight through to the caller; only a frame's head and the relay's own short words are
// held, so memory stays the same however much the client prints.
class RelayReader {
  public:
    // Appends the client's output among `bytes` to `printed`.
    void add(std::string_view bytes, std::string& printed);
    // The relay has said how the client ended (or that it could not start it).
    bool ended() const { return state_ == State::Ended; }
    // How the run ended; before ended() (the relay went without a word, or spoke nonsense) it
    // counts as killed. `reason`: why a client that never started could not be.
    RunEnd end(int& exitCode, std::string& reason) const;

  private:
    enum class State { Head, Body, Ended, Broken };
    void headEnded();

    State state_ = State::Head;
    std::string head_;
    char tag_ = 0;
    std::size_t left_ = 0;
    std::string word_;  // the body of the relay's own frame
    RunEnd end_ = RunEnd::Killed;
    int exitCode_ = -1;
};

// The relay's program (absolute, beside the running program) and its arguments for running
// `commandLine` in `workDir`: the program the system starts for that line (cmd.exe for a batch
// file, a program named by a path in the folder, or nothing: the line's own first word) and
// the line itself, verbatim. The relay is started in `workDir`. A command line that cannot be
// started, or a missing relay, fails as a launch does. Windows only.
LaunchResult consoleRelayCommand(const std::string& commandLine, const std::string& workDir,
                                 std::string& program, std::string& arguments);

}  // namespace velk
