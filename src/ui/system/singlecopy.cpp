/*
 * Words and shows the notice that another copy is using the settings folder; lockSettingsFolder
 * calls it on each platform before returning an empty result.
 */
#include "ui/system/singlecopy.h"

namespace velk::ui {

std::string alreadyRunningText(const std::string& folder) {
    return "Velk is already running with the settings in " + folder +
           "\r\n\r\nUse the window that is open, or leave it with File | Exit before starting "
           "Velk again.";
}

void tellAlreadyRunning(const std::string& folder, Prompter& prompter) {
    prompter.message({alreadyRunningText(folder), kProgramTitle, Buttons::Ok, Icon::Information});
}

}  // namespace velk::ui
