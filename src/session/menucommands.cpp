#include "session/menucommands.h"

#include <algorithm>
#include <array>

#include "client/commandline.h"
#include "client/runner.h"
#include "core/desktop.h"
#include "core/mixminionfolder.h"
#include "core/numbers.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/text.h"

namespace velk {

void mnusetfontClick(MainModel& model, Services& services) {
    static constexpr std::array<const char*, 7> kSizes{"8", "9", "10", "11", "12", "14", "16"};
    const std::string reply = services.prompter.input(kFontSizePrompt, kFontSizeTitle,
                                                      trimBlanks(numberLine(model.bodyFontSize)));
    const bool listed =
        std::any_of(kSizes.begin(), kSizes.end(), [&](const char* size) { return reply == size; });
    if (listed)
        model.bodyFontSize = leadingNumber(reply);
    else
        services.prompter.message({kNotAValidSize});
    writeini(model, services);
}

std::string mixminionrcPath(const MainModel& model) {
    return inFolder(inFolder(model.mmdir, "~"), "mixminionrc");
}

void mnueditmmrcClick(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;
    directLaunch(model, services,
                 argIfNeeded(textEditorProgram()) + " " + argIfNeeded(mixminionrcPath(model)),
                 desktopStyle(), WorkFolder::Mmdir);
}

}  // namespace velk
