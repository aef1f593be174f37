#include "client/runner.h"

#include <algorithm>
#include <utility>

#include "client/batchquote.h"
#include "client/commandline.h"
#include "client/commands.h"
#include "client/outcome.h"
#include "client/watchedrun.h"
#include "core/codepage.h"
#include "core/files.h"
#include "core/wipe.h"

namespace velk {
namespace {

// Holds the capture flag for one capture, however it ends.
class CaptureGuard {
  public:
    explicit CaptureGuard(bool& open) : open_(open) { open_ = true; }
    ~CaptureGuard() { open_ = false; }
    CaptureGuard(const CaptureGuard&) = delete;
    CaptureGuard& operator=(const CaptureGuard&) = delete;

  private:
    bool& open_;
};

void tell(Services& services, const std::string& text, Icon icon) {
    services.prompter.message({text, kProgramTitle, Buttons::Ok, icon});
}

// A box that comes later, from the event loop, or after a box the user did not ask for.
void tellUnbidden(Services& services, const std::string& text, Icon icon) {
    services.prompter.message(unbidden({text, kProgramTitle, Buttons::Ok, icon}));
}

}  // namespace

std::string launchFailedText(const std::string& commandLine, const std::string& reason) {
    return "Cannot start\r\n\r\n" + commandLine + "\r\n\r\n" + reason;
}

std::string captureUnreadableText(const std::string& reason) {
    return "The client's output could not be read.\r\n\r\n" + reason;
}

std::string unremovableText(const std::string& path, const std::string& reason) {
    return path + " is not a plain file of your own and cannot be removed.\r\n\r\n" + reason;
}

std::string notNewText(const std::string& path, const std::string& reason) {
    return path + " cannot be made new for the client to write into.\r\n\r\n" + reason +
           "\r\n\r\nNothing was started.";
}

std::string endedUnreadText(const std::string& command) {
    return command +
           " had not finished when 'OK' was clicked, so Velk ended the Mixminion client.\r\n\r\n"
           "Nothing it printed was read.";
}

std::string batchUnwritableText(const std::string& reason) {
    return std::string("Cannot write ") + kBatchFile + "\r\n\r\n" + reason;
}

WindowStyle debugStyle(const MainModel& model) {
    return model.chkdebug ? WindowStyle::NormalFocus : WindowStyle::Hidden;
}

bool clientReadsArguments(Services& services, const std::string& commandLine) {
    const std::vector<std::string> args = splitCommandLine(commandLine);
    std::string bytes, error;
    // The program itself is started by its name as it stands.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!toCodePage(args[i], CodePage::Ansi, bytes, error)) {
            tell(services, launchFailedText(commandLine, error), Icon::Critical);
            return false;
        }
    }
    return true;
}

bool directLaunch(MainModel& model, Services& services, const std::string& commandLine,
                  WindowStyle style, WorkFolder workDir) {
    if (!clientReadsArguments(services, commandLine)) return false;
    if (workDir == WorkFolder::Mmdir) model.curdir = model.mmdir;
    return reportLaunch(model, services, commandLine,
                        services.launcher.launch(commandLine, model.curdir, style));
}

bool reportLaunch(MainModel& model, Services& services, const std::string& commandLine,
                  const LaunchResult& result) {
    if (!result.ok) tell(services, launchFailedText(commandLine, result.error), Icon::Critical);
    tellUnseen(model, services, result);
    return result.ok;
}

void tellUnseen(MainModel& model, Services& services, const LaunchResult& result) {
    if (!result.unseen || model.toldunseen) return;
    model.toldunseen = true;
    tellUnbidden(services, kNoTerminalText, Icon::Information);
}

bool watchedLaunch(MainModel& model, Services& services, const std::string& commandLine,
                   WindowStyle style, WorkFolder workDir) {
    if (workDir == WorkFolder::Mmdir) model.curdir = model.mmdir;
    // The box comes later, from the event loop: `services` outlives every window.
    Services* later = &services;
    LaunchResult result = services.launcher.launchWatched(
        commandLine, model.curdir, style, [later, commandLine](const std::string& output) {
            tellUnbidden(*later, launchFailedText(commandLine, output), Icon::Critical);
        });
    if (!result.ok) tell(services, launchFailedText(commandLine, result.error), Icon::Critical);
    return result.ok;
}

std::string watchedFailureReason(const ClientRun& run) {
    std::string text;
    for (const std::string& line : run.lastLines) text += (text.empty() ? "" : "\r\n") + line;
    if (!text.empty()) return text;
    return "It ended with exit status " + std::to_string(run.exitCode) + ".";
}

bool readCapture(const std::string& path, const CaptureReader& reader, std::string& error) {
    // The client prints in the ANSI code page, as every file Velk reads is written.
    std::string printed;
    if (!readFile(path, printed, error, kCaptureLimit)) return false;
    reader(fromCodePage(std::move(printed), CodePage::Ansi));
    return true;
}

bool batchCapture(MainModel& model, Services& services, const std::vector<std::string>& lines,
                  const CaptureReader& reader, const std::string& command, FailedCapture failed) {
    if (model.capturing) {
        tell(services, kCaptureBusyText, Icon::Information);
        return false;
    }
    CaptureGuard guard(model.capturing);
    // One line per command: a line break inside one would smuggle in another command.
    for (const std::string& line : lines) {
        if (holdsLineBreak(line)) {
            tell(services, kLineBreakText, Icon::Critical);
            return false;
        }
    }

    model.curdir = model.mmdir;
    const std::string capturePath = resolvePath(model.curdir, kCaptureFile);
    const std::string batchPath = resolvePath(model.curdir, kBatchFile);

    // The interpreter's redirection writes through whatever stands under the name, so Velk
    // puts its own new file there; a stale capture is never written into.
    std::string error;
    switch (makeNewForClient(model, services, kCaptureFile, error)) {
        case NewFile::Made:
            break;
        case NewFile::NotOwn:
            tell(services, unremovableText(capturePath, error), Icon::Critical);
            return false;
        case NewFile::NotMade:
            tell(services, notNewText(capturePath, error), Icon::Critical);
            return false;
    }

    std::string batch;
    for (const std::string& line : lines) batch += line + "\r\n";
    batch += "exit\r\n";
    // cmd.exe reads a batch file in the OEM code page, not the ANSI one; the client it starts
    // with a line gets the line's arguments in the ANSI one.
    auto unwritable = [&] {
        tell(services, batchUnwritableText(error), Icon::Critical);
        wipe(model, services, kCaptureFile);
        return false;
    };
    std::string bytes;
    if (!toCodePage(batch, CodePage::Oem, bytes, error)) return unwritable();
    if (!std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return clientReadsArguments(services, line);
        })) {
        wipe(model, services, kCaptureFile);
        return false;
    }
    if (!replaceScratchFile(batchPath, bytes, services, error)) return unwritable();

    // Its end closes the wait prompt; a failure is told here once the capture is read.
    auto end = std::make_shared<RunSignal>();
    const LaunchResult launched = services.launcher.watch(kBatchFile, model.curdir, nullptr, end);
    if (!launched.ok) {
        tell(services, launchFailedText(kBatchFile, launched.error), Icon::Critical);
        // Nothing ran, so nothing was captured: both files only need clearing away.
        wipe(model, services, kBatchFile);
        wipe(model, services, kCaptureFile);
        return false;
    }

    services.prompter.awaitRun({kWaitText, kWaitTitle, Buttons::Ok, Icon::None}, *end);
    // OK while the batch still runs: it is Velk's own, so it is ended with the client it
    // started. Until then its files stay, for cmd.exe reads dolist.bat as it goes, and the
    // capture is still being written. One that ended by itself meanwhile is read as usual.
    if (launched.watched && !end->ended) {
        const bool ended = services.launcher.endRun(*end);
        if (!ended || end->run.end == RunEnd::Killed) {
            tell(services, endedUnreadText(command), Icon::Information);
            // One that could not be ended leaves its files to Exit or Kill Temp File.
            if (!ended) return false;
            wipe(model, services, kBatchFile);
            if (entryExists(capturePath)) wipe(model, services, kCaptureFile);
            return false;
        }
    }

    wipe(model, services, kBatchFile);

    const bool runFailedHere = end->ended && runFailed(end->run);
    bool read = false;
    if (!runFailedHere || failed == FailedCapture::Read) {
        read = readCapture(capturePath, reader, error);
        if (!read) tell(services, captureUnreadableText(error), Icon::Critical);
    }

    // A capture that never appeared leaves nothing to wipe, and no second box about it.
    if (entryExists(capturePath)) wipe(model, services, kCaptureFile);
    if (runFailedHere) tell(services, failedCommandText(command, end->run), Icon::Critical);
    return read;
}

}  // namespace velk
