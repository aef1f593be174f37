#pragma once
// Every action that writes into the Mixminion folder or starts the client asks this first.
#include "core/model.h"
#include "core/services.h"

namespace velk {

inline constexpr const char* kNoMixminionFolder =
    "No Mixminion folder is set yet. Velk needs it for the client and for its own work "
    "files.\r\n\r\n"
    "Set the folder that holds the client under Help | Config. OK there saves it and closes "
    "Velk; the next start uses it.";

// True when `mmdir` is set; otherwise says so in one box and returns false.
inline bool mixminionFolderSet(const MainModel& model, Services& services) {
    if (!model.mmdir.empty()) return true;
    services.prompter.message({kNoMixminionFolder});
    return false;
}

}  // namespace velk
