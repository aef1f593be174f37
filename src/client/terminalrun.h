#pragma once
// A client run shown in the desktop's terminal emulator and watched as a hidden one is. The
// terminal is handed only the path of a script of Velk's own, in a folder of Velk's own, so an
// emulator that splits its command line again runs it all the same. The script copies what
// the client prints to Velk as well as to the screen (the client keeps the terminal as its
// input, for its passphrase prompt), says how the client ended, and after Velk's word on the
// run keeps the terminal open when the run failed.
#include <memory>
#include <string>
#include <vector>

#include "core/services.h"

namespace velk {

class TerminalRun {
  public:
    TerminalRun() = default;
    ~TerminalRun();
    TerminalRun(const TerminalRun&) = delete;
    TerminalRun& operator=(const TerminalRun&) = delete;

    // The emulator, its words and the script's path, for the caller to start.
    const std::vector<std::string>& terminalCommand() const { return terminal_; }
    // Where the client's output arrives; it never blocks, and says nothing until the script
    // has started.
    int outputHandle() const { return output_; }
    // Adds what has arrived to `printed`; false once the output has ended, which it cannot
    // before the script has begun.
    bool read(std::string& printed);
    // Waits up to `milliseconds` for output or its end, without an event loop.
    void awaitOutput(int milliseconds) const;
    // The script has begun, so the client has been started.
    bool started() const { return started_; }
    // After the output has ended: how the client ended (what it printed the caller has read).
    // A script that never began gives NeverStarted.
    RunEnd end(int& exitCode) const;
    // Ends the client with everything in its terminal (the process group the script runs in,
    // which the script names); false when the script has not begun or its group cannot be told.
    bool endClient() const;
    // Velk's word on the run: a failed one keeps the terminal open until Enter. The script and
    // its folder go.
    void judged(bool failed);
    // An unwatched run's script has begun, so its folder may go.
    bool scriptBegun() const;

  private:
    friend LaunchResult makeTerminalRun(const std::vector<std::string>&,
                                        const std::vector<std::string>&, const std::string&,
                                        const std::string&, bool, std::unique_ptr<TerminalRun>&);
    void removeFolder();

    std::vector<std::string> terminal_;
    std::string folder_;
    int output_ = -1;
    int verdict_ = -1;
    bool started_ = false;
    std::string pending_;  // the first bytes, until the script's mark is whole
};

// Makes the script for `command` (the program first, found already) run in `folder` with PATH
// `pathValue`, to be started by the emulator and its words `terminal`. `watched`: the run's
// output and end come back through `run`; otherwise `run` only keeps the folder, which goes
// with it, once scriptBegun() or when the script is no longer to run.
LaunchResult makeTerminalRun(const std::vector<std::string>& terminal,
                             const std::vector<std::string>& command, const std::string& folder,
                             const std::string& pathValue, bool watched,
                             std::unique_ptr<TerminalRun>& run);

}  // namespace velk
