#include "surb/decode.h"

#include "client/commands.h"
#include "client/outcome.h"
#include "client/runner.h"
#include "client/watchedrun.h"
#include "core/codepage.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/scratchfiles.h"
#include "core/wipe.h"

namespace velk {

std::string decodeInputUnwritableText(const std::string& path, const std::string& reason) {
    return "The clipboard text could not be written to " + path + "\r\n\r\n" + reason +
           "\r\n\r\nNothing was decoded.";
}

std::string decodedUnreadableText(const std::string& reason) {
    return "The decoded message could not be read.\r\n\r\n" + reason;
}

std::string withCrLf(const std::string& text) {
    std::string out;
    // Leaves room for one added CR per 16 characters, 1600 becoming 1700; text with shorter lines
    // just makes the string grow.
    out.reserve(text.size() + text.size() / 16);
    char previous = '\0';
    for (char c : text) {
        // Looks at the last input character, not the last one written: "a\n\nb" becomes
        // "a\r\n\r\nb", while "a\r\nb" and a lone CR stay unchanged.
        if (c == '\n' && previous != '\r') out += '\r';
        out += c;
        previous = c;
    }
    return out;
}

namespace {

// Once the client is done: the decoded text joins the body, unless the run failed (its box
// tells why, and the body stays as it was); both scratch files go. `run` is null when the end
// of the run cannot be told.
void finishDecode(MainModel& model, Services& services, const std::string& input,
                  const std::string& output, const ClientRun* run) {
    std::string decoded, error;
    if (run && runFailed(*run)) {
        services.prompter.message({failedCommandText("Decode SURB Msg", *run), kProgramTitle,
                                   Buttons::Ok, Icon::Critical});
    } else if (readFile(output, decoded, error)) {
        model.bodytext += withCrLf(fromCodePage(decoded, CodePage::Ansi));
        model.msg_body = model.bodytext;
    } else {
        services.prompter.message(
            {decodedUnreadableText(error), kProgramTitle, Buttons::Ok, Icon::Critical});
    }
    wipe(model, services, input);
    if (entryExists(output)) wipe(model, services, output);
}

}  // namespace

void cmddecodesurbClick(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;
    const std::string copy = services.clipboard.text();
    if (copy.empty()) {
        services.prompter.message({kNothingToDecodeText});
        return;
    }

    const std::string input = scratchPath(model, "tms1.txt");
    const std::string output = scratchPath(model, "velkout.txt");
    std::string bytes, error;
    if (!toCodePage(copy + "\r\n", CodePage::Ansi, bytes, error) ||
        !replaceScratchFile(input, bytes, services, error)) {
        services.prompter.message(
            {decodeInputUnwritableText(input, error), kProgramTitle, Buttons::Ok, Icon::Critical});
        return;
    }
    // The client writes its output wherever the name leads, and output left by an earlier
    // decode would be taken for this one's: Velk's own new file takes the name, which no other
    // user can take away.
    const NewFile made = makeNewForClient(model, services, output, error);
    if (made != NewFile::Made) {
        services.prompter.message(
            {made == NewFile::NotOwn ? unremovableText(output, error) : notNewText(output, error),
             kProgramTitle, Buttons::Ok, Icon::Critical});
        wipe(model, services, input);
        return;
    }

    const ShownRun how = runShown(model, services, decodeCommand(model.mmdir), {kDecodeWaitText},
                                  [&model, &services, input, output](const ClientRun& run) {
                                      finishDecode(model, services, input, output, &run);
                                  });
    if (how == ShownRun::NotStarted) {
        wipe(model, services, input);
        wipe(model, services, output);
    } else if (how == ShownRun::Unheard) {
        finishDecode(model, services, input, output, nullptr);
    }
}

}  // namespace velk
