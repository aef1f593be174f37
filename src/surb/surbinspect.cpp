/*
 * Runs the client on the SURB picked for replying and appends its report to the message body. Each
 * precondition that fails ends the click before any command runs; the captured output is then
 * broken into lines by surbReportText.
 */
#include "surb/surbinspect.h"

#include <optional>
#include <string_view>
#include <vector>

#include "client/commands.h"
#include "client/reading.h"
#include "client/runner.h"
#include "core/mixminionfolder.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

bool entryWordAt(std::string_view field, std::size_t i) {
    // substr() cuts short at the end of the field, so a truncated word compares unequal; `i` must
    // not exceed the field's size, or it throws.
    for (std::string_view word : {"Used:", "First", "Expires", "Reply"})
        if (field.substr(i, word.size()) == word) return true;
    return false;
}

}  // namespace

std::string surbReportText(const std::string& capture) {
    std::string text;
    text.reserve(capture.size() + capture.size() / 8);
    for (const std::string& field : fieldReading(capture)) {
        // Copied in runs between the breaks; only the words' first letters need a closer look.
        std::size_t start = 0;
        for (std::size_t i = 0; i < field.size(); ++i) {
            const char c = field[i];
            if ((c == 'U' || c == 'F' || c == 'E' || c == 'R') && entryWordAt(field, i)) {
                // Flushes the text before the word; the word itself starts the next run, so
                // "abUsed: 1" becomes "ab", a line break, "Used: 1".
                text.append(field, start, i - start);
                text += "\r\n";
                start = i;
            }
        }
        text.append(field, start, std::string::npos);
    }
    return text;
}

void inspectsurbClick(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;
    if (model.replysurb.empty()) {
        services.prompter.message({kNoSurbSelected});
        return;
    }
    std::optional<std::vector<std::string>> lines =
        inspectSurbLines(surbPath(model, model.replysurb));
    if (!lines) {
        services.prompter.message({kLineBreakText, kProgramTitle, Buttons::Ok, Icon::Critical});
        return;
    }
    batchCapture(
        model, services, *lines,
        [&](const std::string& capture) {
            // Appending keeps the text already there, and msg_body is then set to match.
            model.bodytext += surbReportText(capture);
            model.msg_body = model.bodytext;
        },
        "Inspect SURB");
}

}  // namespace velk
