#include "queue/queueops.h"

#include "client/commandline.h"
#include "client/commands.h"
#include "client/path.h"
#include "client/reading.h"
#include "client/runner.h"
#include "client/watchedrun.h"
#include "core/mixminionfolder.h"
#include "core/numbers.h"
#include "core/text.h"

namespace velk {
namespace {

Answer askYesNo(Services& services, const char* text, const char* title) {
    return services.prompter.message({text, title, Buttons::YesNo, Icon::None});
}

// Where the user sees it, for the client may ask for its passphrase; watched all the same, so a
// failure is told and Exit waits for it.
void launchNormal(MainModel& model, Services& services, const std::string& arguments,
                  const char* command) {
    judgedLaunch(model, services, clientProgram(model.mmdir) + arguments, command,
                 WindowStyle::NormalFocus);
}

constexpr const char* kFlushCommand = "Flush Queue";
constexpr const char* kCleanCommand = "Clean Queue";

// Days as the client's -d wants them, with the blank that stands where a minus sign would.
std::string ageText(int16_t days) { return " " + std::to_string(days); }

}  // namespace

std::string queueReportText(const std::string& capture) {
    std::string text;
    text.reserve(capture.size() + capture.size() / 16);
    for (const std::string& field : fieldReading(capture)) {
        for (char c : field) {
            text += c;
            if (c == ')') text += "\r\n";
        }
    }
    return text;
}

std::optional<int16_t> ageFromAnswer(const std::string& answer) {
    const std::string digits = trimBlanks(answer);
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long days = wholeNumber(wholeReplyNumber(digits).value_or(0));
    if (days > 32767) return std::nullopt;
    return static_cast<int16_t>(days);
}

void inspectqueueClick(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;
    batchCapture(
        model, services, inspectQueueLines(),
        [&](const std::string& capture) {
            model.bodytext += queueReportText(capture);
            model.msg_body = model.bodytext;
        },
        "Inspect Queue");
}

void flushqueueClick(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;
    if (askYesNo(services, kFlushText, kFlushTitle) == Answer::Yes) {
        launchNormal(model, services, " flush ", kFlushCommand);
        return;
    }
    // An empty answer (blanks only too) or Cancel flushes everything: flushing loses nothing.
    const std::string server =
        trimBlanks(services.prompter.input(kFlushServerPrompt, kFlushServerTitle, ""));
    launchNormal(model, services, " flush  " + argIfNeeded(server), kFlushCommand);
}

void cleanqueueClick(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;
    if (askYesNo(services, kCleanText, kCleanTitle) == Answer::Yes) {
        launchNormal(model, services, " clean-queue -d 60 ", kCleanCommand);
        return;
    }
    // Here an empty server name means all servers, so only Cancel backs out.
    const std::optional<std::string> server =
        services.prompter.ask(kCleanServerPrompt, kCleanTitle, "");
    if (!server) return;
    // Blanks are no part of a server name: only blanks is all servers.
    if (!trimBlanks(*server).empty()) {
        services.prompter.message(
            {kCleanOneServerText, kCleanTitle, Buttons::Ok, Icon::Information});
        return;
    }
    const std::optional<std::string> answer =
        services.prompter.ask(kAgePrompt, kAgeTitle, kAgeDefault);
    if (!answer) return;
    const std::optional<int16_t> days = ageFromAnswer(*answer);
    if (!days) {
        services.prompter.message({kAgeRefused});
        return;
    }
    launchNormal(model, services, " clean-queue -d " + ageText(*days) + " ", kCleanCommand);
}

void createdummymsgsClick(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;
    model.pathargs = "send -D no -t drop";
    getpath(model);
    if (model.chkqueueonly) model.pathargs += " --queue";
    debugLaunch(model, services, clientProgram(model.mmdir) + " " + model.pathargs,
                "Create Dummy Packet");
}

}  // namespace velk
