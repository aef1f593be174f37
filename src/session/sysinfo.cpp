/*
 * Finds a command for the system information tool and launches it. The registry is asked first,
 * through the lookup the caller passes in; an empty command sends StartSysInfo on to
 * systemInfoProgram. When neither gives a program, or the launch fails, the user gets a box.
 */
#include "session/sysinfo.h"

#include "client/commandline.h"
#include "core/desktop.h"
#include "core/files.h"
#include "core/platform.h"

namespace velk {
namespace {

// A path with a blank, handed over bare, could start "C:\Program.exe" instead.
std::string asProgram(const std::string& path) {
    // A value that names no existing file is passed on unchanged.
    return fileExists(path) ? argIfNeeded(path) : path;
}

}  // namespace

// The first entry decides as soon as the lookup finds it, even if its value names no file. The
// second gives a folder and counts only when MSINFO32.EXE is in it.
std::string sysInfoFromRegistry(const RegistryLookup& lookup) {
    std::string KeyVal;
    if (lookup(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
               KeyVal))
        return asProgram(KeyVal);
    if (lookup(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO",
               KeyVal)) {
        const std::string exe = inFolder(KeyVal, "MSINFO32.EXE");
        if (fileExists(exe)) return argIfNeeded(exe);
    }
    return {};
}

std::string noSysInfoToolText() {
    const std::string missing = systemInfoMissingText();
    return missing.empty() ? kSysInfoUnavailable : kSysInfoUnavailable + ("\r\n\r\n" + missing);
}

void StartSysInfo(Services& services, const RegistryLookup& lookup) {
    std::string command = sysInfoFromRegistry(lookup);
    if (command.empty()) {
        const std::string program = systemInfoProgram();
        if (program.empty()) {
            services.prompter.message({noSysInfoToolText()});
            return;
        }
        // Only this path still needs argIfNeeded; a command from the registry has been through
        // sysInfoFromRegistry already.
        command = argIfNeeded(program);
    }
    // A failed launch is final: a registry command that does not start is not followed by a try
    // with systemInfoProgram.
    if (services.launcher.launch(command, "", desktopStyle()).ok) return;
    services.prompter.message({kSysInfoUnavailable});
}

}  // namespace velk
