#include "core/settingsfolder.h"

#include <cstdlib>
#include <filesystem>

#include "core/files.h"
#include "core/platform.h"

namespace fs = std::filesystem;

namespace velk {
namespace {

std::string withSeparator(std::string folder) {
    if (folder.empty() || folder.back() != kSep) folder += kSep;
    return folder;
}

// Spelling differences ("/usr/bin/", "/usr//bin") do not make another folder.
fs::path normal(const std::string& folder) {
    fs::path p = fs::path(folder).lexically_normal();
    return p.has_filename() ? p : p.parent_path();
}

// Links resolved where the folder exists, as the running program's own path has them.
std::string resolved(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(folder, ec);
    return ec ? folder : p.string();
}

std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string settingsFolderFor(const std::string& programDir, const std::string& installedBinDir,
                              const std::string& xdgConfigHome, const std::string& home) {
    if (installedBinDir.empty() || normal(programDir) != normal(installedBinDir))
        return withSeparator(programDir);
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    std::string config;
    if (!xdgConfigHome.empty() && fs::path(xdgConfigHome).is_absolute())
        config = xdgConfigHome;
    else if (!home.empty())
        config = withSeparator(home) + ".config";
    else
        return withSeparator(programDir);  // nowhere else to go; writes then say why they fail
    return withSeparator(withSeparator(config) + "velk");
}

std::string installedBinFolder() { return VELK_INSTALL_BINDIR; }

std::string settingsFolder(const std::string& programDir, const std::string& installedBinDir,
                           const std::string& xdgConfigHome, const std::string& home) {
    const std::string own = resolved(programDir);
    const std::string folder = settingsFolderFor(
        own, installedBinDir.empty() ? "" : resolved(installedBinDir), xdgConfigHome, home);
    if (normal(folder) != normal(own)) {
        std::string error;
        makeFolder(folder, error);  // a failure shows when the first file is written there
    }
    return folder;
}

std::string settingsFolder() {
    return settingsFolder(programFolder(), installedBinFolder(), envValue("XDG_CONFIG_HOME"),
                          envValue("HOME"));
}

}  // namespace velk
