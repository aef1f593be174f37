#pragma once
// The start-up prompt asks for the client's folder; people give the client itself, a path
// under their home or one with a separator at its end. This turns such a reply into the folder
// to check.
#include <string>

namespace velk {

// One pair of enclosing double quotes goes (a path copied from a file manager has them), a
// leading "~" stands for `home`, trailing separators go, and the path of the client program
// stands for the folder that holds it. Anything else stays as typed: a relative folder stays
// relative, and is looked at in `progdir` (see mixminionFolderIn).
std::string folderFromReply(const std::string& reply, const std::string& home,
                            const std::string& progdir);

inline constexpr const char* kNetworkFolderText =
    "The Mixminion folder cannot be a network folder (\\\\server\\share\\...): the command "
    "interpreter that runs Velk's batch jobs cannot start in one.\r\n\r\n"
    "Map the share to a drive letter and give the folder on that drive.";

// A folder named from a server, \\\\server\\share\\... (Windows only): cmd.exe refuses to start
// in one and runs in the Windows folder instead, where dolist.bat is not.
bool isNetworkFolder(const std::string& folder);

// The user's home folder from the environment; empty when it is not set.
std::string homeFolder();

}  // namespace velk
