#pragma once
// Hidden client runs that Velk watches: the window goes on at once, and a run that failed or
// only queued its packets is reported when it has ended, with what the client printed last.
#include <functional>
#include <string>

#include "client/outcome.h"
#include "core/model.h"
#include "core/services.h"

namespace velk {

// Ends the box of a run whose packets the client kept.
inline constexpr const char* kFlushLaterText = "Flush Queue in the Mixminion menu sends it later.";

// The client's last lines and how it ended, for a box.
std::string clientReport(const ClientRun& run);

// The box for a failed run of `command` (the name the user knows it by).
std::string failedCommandText(const std::string& command, const ClientRun& run);

// The box for a run of `command` whose packets the client kept in its queue.
std::string queuedCommandText(const std::string& command, const ClientRun& run);

// How a watched run ended: taken, only queued or failed.
using RunReport = std::function<void(Outcome outcome, const ClientRun& run)>;

// Starts the command line hidden or shown, as a direct launch does (a launch that fails is
// reported in its box), and hands the run with its outcome to `report` once it has ended. A
// run shown is watched all the same, in its terminal or console window; `unheard`, when
// given, says the launcher cannot tell its end, so `report` is never called.
bool watchClient(MainModel& model, Services& services, const std::string& commandLine,
                 RunReport report, WindowStyle style = WindowStyle::Hidden,
                 bool* unheard = nullptr);

// How a run shown to the user, with a wait prompt standing for it, came out.
enum class ShownRun {
    NotStarted,  // the launch failed, and its box has been shown
    Settled,     // it ended while the prompt was up, which then closed by itself
    Later,       // the user answered first: it is settled once it has ended
    Unheard,     // the launcher cannot tell its end: it is never settled
};

// Starts the command line in `mmdir` where the user sees it (the client may ask for its
// passphrase) and waits in `prompt`, which closes by itself once the run has ended. `settle`
// gets the ended run: at once, or later from the event loop when the user answered first.
ShownRun runShown(MainModel& model, Services& services, const std::string& commandLine,
                  const Box& prompt, const RunEnded& settle);

// Hidden or shown as `style` says, watched either way, a failure or a queued run reported
// naming `command`.
bool judgedLaunch(MainModel& model, Services& services, const std::string& commandLine,
                  const std::string& command, WindowStyle style);

// judgedLaunch, hidden or shown by the Debug rule.
bool debugLaunch(MainModel& model, Services& services, const std::string& commandLine,
                 const std::string& command);

}  // namespace velk
