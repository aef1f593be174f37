#pragma once
// Running the client: a direct launch that returns at once, and the batch capture that runs
// command lines through dolist.bat and hands their captured output to the caller.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/services.h"
#include "core/systemtexts.h"

namespace velk {

inline constexpr const char* kWaitTitle = "Waiting for DOS Job to finish";
inline constexpr const char* kWaitText = kBatchWaitTexts.here();
inline constexpr const char* kCaptureBusyText =
    "Another batch job is still waiting to finish.\r\n"
    "Click 'OK' in its wait box first, then try again.";
inline constexpr const char* kLineBreakText =
    "A file name that holds a line break cannot be passed to the client.";
// Said once, at the first run meant to be seen on a desktop without a terminal emulator.
inline constexpr const char* kNoTerminalText =
    "No terminal emulator was found, so the Mixminion client runs unseen: a passphrase prompt "
    "of the client would wait there unanswered.\r\n\r\n"
    "Install a terminal emulator to see the client and answer it, for example one of the "
    "packages xterm, gnome-terminal, konsole or xfce4-terminal.";

std::string launchFailedText(const std::string& commandLine, const std::string& reason);
std::string captureUnreadableText(const std::string& reason);
std::string batchUnwritableText(const std::string& reason);
// A scratch name under which something other than a plain file of the user's stands and stays.
std::string unremovableText(const std::string& path, const std::string& reason);
// OK on a wait prompt while the batch of `command` still ran: Velk ended it and read nothing.
std::string endedUnreadText(const std::string& command);
// A file the client is to write into that Velk could not make new.
std::string notNewText(const std::string& path, const std::string& reason);

// Sending and dummy packets show the client's window only while Debug is ticked.
WindowStyle debugStyle(const MainModel& model);

// Where a direct launch runs: the current folder as it is, or `mmdir` made current first.
enum class WorkFolder { Current, Mmdir };

// Whether the client reads the arguments of `commandLine` as they stand: it takes them as
// 8-bit text, which the system hands over in the ANSI code page, with a look-alike or "?" for a
// character that has no place there (a fullwidth quote turned plain would end an argument).
// When not, the box that names the character has been shown and nothing may be started.
bool clientReadsArguments(Services& services, const std::string& commandLine);

// Tells the user of a launch of `commandLine` that failed (a box naming it and the reason), and,
// once, of a run meant to be seen that no terminal shows. Whether it started.
bool reportLaunch(MainModel& model, Services& services, const std::string& commandLine,
                  const LaunchResult& result);

// Starts the command line and returns at once. A launch that fails is reported in a box
// naming the command line and the reason; the result says whether it started.
bool directLaunch(MainModel& model, Services& services, const std::string& commandLine,
                  WindowStyle style, WorkFolder workDir = WorkFolder::Current);

// Once, at the first run meant to be seen that went unseen: the box saying there is no
// terminal emulator.
void tellUnseen(MainModel& model, Services& services, const LaunchResult& result);

// The same for a program whose exit status counts (the desktop's opener): a failure it ends
// with later is reported in the same box, with what it printed.
bool watchedLaunch(MainModel& model, Services& services, const std::string& commandLine,
                   WindowStyle style, WorkFolder workDir);

// The reason a watched program gives: the last lines it printed, or its exit status when it
// printed nothing.
std::string watchedFailureReason(const ClientRun& run);

// The most of tempfile.tmp that is read: far more than any listing of the client, and little
// enough for the body or the hop lists to hold, whatever a loud client filled it with.
inline constexpr std::int64_t kCaptureLimit = std::int64_t{1} << 20;

// Receives the whole text of tempfile.tmp, read from the ANSI code page; the caller reads it
// in its own mode.
using CaptureReader = std::function<void(const std::string& text)>;

// Reads the capture at `path` and hands its text to `reader`; false with `error` when it
// cannot be read or is larger than kCaptureLimit.
bool readCapture(const std::string& path, const CaptureReader& reader, std::string& error);

// Whether what a failed run captured still goes to the reader: a listing that replaces what
// the user chose must come from a good run.
enum class FailedCapture { Read, Unread };

// Runs `lines` through dolist.bat in `mmdir`, waits for the user's word that the job has
// finished, hands the captured output to `reader` and wipes both scratch files. Only one
// capture runs at a time: one asked for while another is open is refused with a message.
// Returns whether `reader` was called. The batch runs hidden and watched: the wait prompt
// closes itself once it has ended, and a failed run is told naming `command`.
bool batchCapture(MainModel& model, Services& services, const std::vector<std::string>& lines,
                  const CaptureReader& reader, const std::string& command = "the batch job",
                  FailedCapture failed = FailedCapture::Read);

}  // namespace velk
