/*
 * Starts client runs through the launcher and turns each ended run into an outcome, a message box
 * or a call to the caller's handler. The launching functions first let clientReadsArguments refuse
 * a command line, then hand the launcher a callback that gets the ClientRun at its end.
 * judgedLaunch and debugLaunch build on watchClient, while runShown also waits in a prompt and
 * decides whether the run is settled there or by the callback. The text functions only format a
 * finished run.
 */
#include "client/watchedrun.h"

#include <algorithm>
#include <memory>

#include "client/runner.h"
#include "core/systemtexts.h"

namespace velk {

std::string clientReport(const ClientRun& run) {
    std::string text;
    // A loud run may have pushed the line that failed it out of the last ones.
    const std::vector<std::string>& last = run.lastLines;
    if (!run.failureLine.empty() &&
        std::find(last.begin(), last.end(), run.failureLine) == last.end())
        text = run.failureLine + "\r\n...\r\n";
    for (const std::string& line : last) text += line + "\r\n";
    // A terminal (or the console relay) that never ran the client said what it said itself.
    if (text.empty() && run.end != RunEnd::NeverStarted) text = "The client printed nothing.\r\n";
    // Each printed line already ends in a line break, so the leading one here leaves a blank line
    // before the verdict: "a" with exit status 2 gives "a", a blank line, then the sentence. Exit
    // status 0 adds no sentence.
    if (run.end == RunEnd::Killed)
        text += "\r\nThe client was stopped before it finished.";
    else if (run.end == RunEnd::NeverStarted)
        text += (text.empty() ? "" : "\r\n") + std::string(kNeverStartedTexts.here());
    else if (run.exitCode != 0)
        text += "\r\nThe client ended with exit status " + std::to_string(run.exitCode) + ".";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string failedCommandText(const std::string& command, const ClientRun& run) {
    return command + ": the Mixminion client reported a failure.\r\n\r\n" + clientReport(run);
}

std::string queuedCommandText(const std::string& command, const ClientRun& run) {
    return command +
           ": the Mixminion client could not deliver the packet now and kept it in its "
           "queue.\r\n\r\n" +
           clientReport(run) + "\r\n\r\n" + kFlushLaterText;
}

bool watchClient(MainModel& model, Services& services, const std::string& commandLine,
                 RunReport report, WindowStyle style, bool* unheard) {
    // A refusal here returns before anything is launched and leaves `unheard` as the caller set
    // it.
    if (!clientReadsArguments(services, commandLine)) return false;
    RunEnded ended = [report](const ClientRun& run) { report(runOutcome(run), run); };
    LaunchResult result = style == WindowStyle::Hidden
                              ? services.launcher.watch(commandLine, model.curdir, ended)
                              : services.launcher.watchShown(commandLine, model.curdir, ended);
    if (unheard) *unheard = result.unheard;
    if (!result.ok)
        services.prompter.message({launchFailedText(commandLine, result.error), kProgramTitle,
                                   Buttons::Ok, Icon::Critical});
    tellUnseen(model, services, result);
    return result.ok;
}

ShownRun runShown(MainModel& model, Services& services, const std::string& commandLine,
                  const Box& prompt, const RunEnded& settle) {
    if (!clientReadsArguments(services, commandLine)) return ShownRun::NotStarted;
    // The model keeps this folder after the call, even when the launch fails.
    model.curdir = model.mmdir;
    // Shared, as is `answered`, because the callback can run after this function has returned.
    auto end = std::make_shared<RunSignal>();
    // Set once the prompt is gone with the run still going: its end settles it then.
    auto answered = std::make_shared<bool>(false);
    // While the prompt is up the callback does nothing: a run that ends then is settled below from
    // `end`, so `settle` gets it once, not twice.
    const LaunchResult result = services.launcher.watchShown(
        commandLine, model.curdir,
        [answered, settle](const ClientRun& run) {
            if (*answered) settle(run);
        },
        end);
    if (!reportLaunch(model, services, commandLine, result)) return ShownRun::NotStarted;
    services.prompter.awaitRun(prompt, *end);
    if (end->ended) {
        settle(end->run);
        return ShownRun::Settled;
    }
    // `answered` stays false on this path, so the callback would not settle the run either.
    if (result.unheard) return ShownRun::Unheard;
    *answered = true;
    return ShownRun::Later;
}

bool judgedLaunch(MainModel& model, Services& services, const std::string& commandLine,
                  const std::string& command, WindowStyle style) {
    Prompter& prompter = services.prompter;
    return watchClient(
        model, services, commandLine,
        [&prompter, command](Outcome outcome, const ClientRun& run) {
            // A taken run shows no box. The prompter is held by reference and must outlive the
            // run, while `command` is copied.
            if (outcome == Outcome::Queued)
                prompter.message(unbidden({queuedCommandText(command, run), kProgramTitle,
                                           Buttons::Ok, Icon::Information}));
            else if (outcome == Outcome::Failed)
                prompter.message(unbidden(
                    {failedCommandText(command, run), kProgramTitle, Buttons::Ok, Icon::Critical}));
        },
        style);
}

bool debugLaunch(MainModel& model, Services& services, const std::string& commandLine,
                 const std::string& command) {
    return judgedLaunch(model, services, commandLine, command, debugStyle(model));
}

}  // namespace velk
