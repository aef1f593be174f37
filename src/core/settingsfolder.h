#pragma once
// Where velk.ini, the lock and the surbs folder live.
#include <string>

namespace velk {

// An installed program's folder is not the user's to write (and as root it would be written all
// the same), so a copy that runs from the folder it was installed to keeps its files in the
// user's configuration folder: `xdgConfigHome`/velk/ when that is an absolute path, else
// `home`/.config/velk/. Any other copy, the build folder's or one on a stick, keeps them beside
// itself in `programDir`. `installedBinDir` empty means no install folder is known. The result
// ends in the separator.
std::string settingsFolderFor(const std::string& programDir, const std::string& installedBinDir,
                              const std::string& xdgConfigHome, const std::string& home);

// The folder the program was built to be installed to; empty where there is none.
std::string installedBinFolder();

// settingsFolderFor with links resolved; a configuration folder is made on first use.
std::string settingsFolder(const std::string& programDir, const std::string& installedBinDir,
                           const std::string& xdgConfigHome, const std::string& home);

// The folder for this process: its own folder, the install folder and the environment.
std::string settingsFolder();

}  // namespace velk
