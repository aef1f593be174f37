/*
 * Handles two menu commands, each a short chain of checks that ends in a box or in the action. The
 * font size command compares the reply with a fixed list and then saves the settings. The
 * configuration file command needs a Mixminion folder, an existing file and a text editor, in that
 * order, before it launches anything.
 */
#include "session/menucommands.h"

#include <algorithm>
#include <array>

#include "client/commandline.h"
#include "client/runner.h"
#include "core/clientconfig.h"
#include "core/desktop.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/numbers.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/text.h"

namespace velk {

void mnusetfontClick(MainModel& model, Services& services) {
    static constexpr std::array<const char*, 7> kSizes{"8", "9", "10", "11", "12", "14", "16"};
    // The offered size is trimmed because the comparison below is exact: a blank left in it would
    // get an unchanged reply refused.
    const std::string reply =
        services.prompter.input(kFontSizePrompt, kFontSizeTitle,
                                trimBlanks(numberLine(savedBodyPoints(model.bodyFontSize))));
    // `reply` is a std::string, so this compares characters. "10" passes, while "10.0" or "10"
    // with a blank beside it does not.
    const bool listed =
        std::any_of(kSizes.begin(), kSizes.end(), [&](const char* size) { return reply == size; });
    if (listed)
        model.bodyFontSize = leadingNumber(reply);
    else
        services.prompter.message({kNotAValidSize});
    writeini(model, services);
}

std::string mixminionrcPath(const MainModel& model) { return clientConfigFile(model.mmdir); }

std::string noMixminionrcText(const std::string& path) {
    return "The client's configuration file " + path +
           " does not exist yet.\r\n\r\nThe client writes it on its first run; "
           "Edit mixminonrc opens it from then on.";
}

void mnueditmmrcClick(MainModel& model, Services& services) {
    // Has to come first, since the path below is built from `model.mmdir`.
    if (!mixminionFolderSet(model, services)) return;
    const std::string path = mixminionrcPath(model);
    // An opener handed a missing file only fails or makes an empty one the client never wrote.
    if (!fileExists(path)) {
        services.prompter.message(
            {noMixminionrcText(path), kProgramTitle, Buttons::Ok, Icon::Information});
        return;
    }
    const std::string editor = textEditorProgram();
    if (editor.empty()) {
        services.prompter.message(
            {textEditorMissingText(), kProgramTitle, Buttons::Ok, Icon::Critical});
        return;
    }
    // Program and path each go through argIfNeeded on their own, so a blank inside either one does
    // not split it into two arguments.
    watchedLaunch(model, services, argIfNeeded(editor) + " " + argIfNeeded(path), desktopStyle(),
                  WorkFolder::Mmdir);
}

}  // namespace velk
