#pragma once
// The system's process launcher.
#include <memory>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/services.h"

namespace velk {

// cmd.exe's switches for a batch file: no AutoRun commands from the registry (/d), no delayed
// expansion whatever the registry sets, for it would eat a "!" in a name (/v:off), and the
// line kept as it is between the outer quotes (/s).
inline constexpr const char* kBatchSwitches = "/d /v:off /s /c";

class TerminalRun;

// How a run meant to be seen is shown.
enum class ShownIn {
    Terminal,  // the desktop's terminal emulator, through the TerminalRun made for it
    Unseen,    // no terminal emulator on the desktop: it runs hidden, watched as such
    Hidden,    // no desktop (tests): hidden and watched, and nothing to tell
    Console,   // Windows: a console window of its own, through Velk's relay (consolerelay.h)
};

class SystemLauncher : public Launcher {
  public:
    // Makes the run of `commandLine` in `workDir` ready to be shown; `run` gets it when `shown`
    // is Terminal. A command line that cannot be started fails as a launch does.
    virtual LaunchResult prepareShown(const std::string& commandLine, const std::string& workDir,
                                      ShownIn& shown, std::unique_ptr<TerminalRun>& run) = 0;
};

// Windows: the command line goes to CreateProcess as it is. Linux: it is split by the Windows
// rules and started without a shell; a window with focus is a terminal emulator when the
// desktop has one.
std::unique_ptr<SystemLauncher> makeSystemLauncher();

// `useTerminal` false starts everything directly, as on a desktop without a terminal
// emulator (tests, which have no display to show one on).
std::unique_ptr<SystemLauncher> makeSystemLauncher(bool useTerminal);

// What a launch of the command line starts, before any terminal: the program as the launcher
// finds it (Linux: a batch file's lines as a /bin/sh script) and its arguments, and the
// folder it runs in. For a launcher that starts programs itself (the window's, under
// QProcess); a command line that cannot be started gives the reason instead.
LaunchResult directCommand(const std::string& commandLine, const std::string& workDir,
                           std::vector<std::string>& command, std::string& folder);

// The program would get only the bytes before a NUL, or another program would start: both
// launchers refuse such a command line or folder before any system call sees it.
inline bool refusedForNul(const std::string& commandLine, const std::string& workDir,
                          LaunchResult& result) {
    if (holdsNul(commandLine))
        result = {false, nulPathReason()};
    else if (holdsNul(workDir))
        result = {false, "Cannot enter the folder " + workDir + ": " + nulPathReason()};
    else
        return false;
    return true;
}

}  // namespace velk
