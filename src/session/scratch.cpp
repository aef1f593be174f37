#include "session/scratch.h"

#include "core/mixminionfolder.h"
#include "core/settings.h"
#include "core/wipe.h"

namespace velk {

void wipeScratchFiles(MainModel& model, Services& services) {
    for (const char* name : kScratchFiles) wipe(model, services, scratchPath(model, name));
}

bool exitProgram(MainModel& model, Services& services) {
    writeini(model, services);
    model.exiting = 1;
    // Before the Mixminion folder is known the names would point outside any such folder.
    if (!model.mmdir.empty()) wipeScratchFiles(model, services);
    return true;
}

void killTempFile(MainModel& model, Services& services) {
    if (!model.kill_temp) return;
    if (mixminionFolderSet(model, services)) wipeScratchFiles(model, services);
    // Unchecking raises the handler once more, which then finds the box unchecked.
    model.kill_temp = false;
}

void resetform(MainModel& model) {
    clearform(model);
    model.cbom2n.text = "None";
}

void clearMessage(MainModel& model) { model.msg_body.clear(); }

}  // namespace velk
