#pragma once
// Every action that writes into the Mixminion folder or starts the client asks this first.
#include <string>

#include "core/files.h"
#include "core/model.h"
#include "core/platform.h"
#include "core/services.h"

namespace velk {

inline constexpr const char* kNoMixminionFolder =
    "No Mixminion folder is set yet. Velk needs it for the client and for its own work "
    "files.\r\n\r\n"
    "Set the folder that holds the client under Help | Config. OK there saves it and closes "
    "Velk; the next start uses it.";

// A drive alone ("C:"): to the system the current folder on that drive, while every file Velk
// puts into the folder would go to its root ("C:\name").
inline bool isDriveAlone(const std::string& folder) {
    const char letter = static_cast<char>(folder.empty() ? 0 : folder[0] | 0x20);
    return kWindowsPaths && folder.size() == 2 && folder[1] == ':' && letter >= 'a' &&
           letter <= 'z';
}

// The Mixminion folder that `folder` (velk.ini's first line, a prompt reply) names: a relative
// one lies in `progdir`, the program folder (ending in the separator), whatever the process's
// current folder is, and a drive alone is its root. Taken once, where `mmdir` is set, so that
// every check, write, wipe and launch means the same folder; empty stays empty.
inline std::string mixminionFolderIn(const std::string& progdir, const std::string& folder) {
    if (isDriveAlone(folder)) return folder + kSep;
    return resolvePath(progdir, folder) == folder ? folder : progdir + folder;
}

// Sets `mmdir` from what the user gave, kept as given for velk.ini.
inline void takeMixminionFolder(MainModel& model, const std::string& given) {
    model.mmdirGiven = given;
    model.mmdir = mixminionFolderIn(model.progdir, given);
}

// velk.ini's first line: the folder as the user gave it while that still names `mmdir`, so a
// relative folder stays relative and a copy that moves with its client keeps working.
inline std::string mmdirLine(const MainModel& model) {
    const bool same = mixminionFolderIn(model.progdir, model.mmdirGiven) == model.mmdir;
    return same ? model.mmdirGiven : model.mmdir;
}

// True when `mmdir` is set; otherwise says so in one box and returns false.
inline bool mixminionFolderSet(const MainModel& model, Services& services) {
    if (!model.mmdir.empty()) return true;
    services.prompter.message({kNoMixminionFolder});
    return false;
}

}  // namespace velk
