// The Windows process launcher: the command line goes to CreateProcessW as it stands, in a
// console of its own, and nothing waits for the program.
#include <windows.h>

#include <string>
#include <vector>

#include "client/commandline.h"
#include "client/consolerelay.h"
#include "client/launcher.h"
#include "client/terminalrun.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/widen.h"

namespace velk {
namespace {

bool endsWithNoCase(const std::string& name, const char* suffix) {
    const std::string s = suffix;
    if (name.size() < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = name[name.size() - s.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != s[i]) return false;
    }
    return true;
}

bool isBatch(const std::string& name) {
    return endsWithNoCase(name, ".bat") || endsWithNoCase(name, ".cmd");
}

bool hasExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && name.find_first_of("\\/", dot) == std::string::npos;
}

// A relative path names a program in the working folder, which CreateProcess would take
// from Velk's own current folder instead. A bare name is never looked for there: it would be
// whatever someone put into the Mixminion folder (Velk names the client and notepad by their
// full paths). Empty when the name is not there, so that the system's reason applies.
std::string programInFolder(const std::string& name, const std::string& folder) {
    if (name.find_first_of("\\/") == std::string::npos) return {};
    const std::string path = resolvePath(folder, name);
    if (fileExists(path)) return path;
    if (!hasExtension(name) && fileExists(path + ".exe")) return path + ".exe";
    return {};
}

std::wstring commandInterpreter() {
    wchar_t root[MAX_PATH];
    DWORD n = ::GetEnvironmentVariableW(L"SystemRoot", root, MAX_PATH);
    std::wstring base = n > 0 && n < MAX_PATH ? std::wstring(root, n) : L"C:\\Windows";
    return base + L"\\system32\\cmd.exe";
}

// What CreateProcess is handed for `commandLine` in `workDir`: the program it starts (empty:
// the line's first word) and the line. `args` gets the line's words.
LaunchResult startingLine(const std::string& commandLine, const std::string& workDir,
                          std::vector<std::string>& args, std::wstring& application,
                          std::wstring& line) {
    if (LaunchResult refused; refusedForNul(commandLine, workDir, refused)) return refused;
    args = splitCommandLine(commandLine);
    if (args.empty()) return {false, "The command line is empty."};
    if (!workDir.empty() && !isDirectory(workDir)) {
        DWORD attrs = ::GetFileAttributesW(widen(workDir).c_str());
        DWORD err = attrs == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : ERROR_DIRECTORY;
        return {false, "Cannot enter the folder " + workDir + ": " + systemMessage(err)};
    }
    if (isBatch(args[0])) {
        // CreateProcess cannot start a batch file itself.
        application = commandInterpreter();
        line = L"\"" + application + L"\" " + widen(kBatchSwitches) + L" \"" + widen(commandLine) +
               L"\"";
    } else {
        application = widen(programInFolder(args[0], workDir));
        line = widen(commandLine);
    }
    return {};
}

// The folder of the running program, with its separator at the end.
std::wstring ownFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

class WindowsLauncher : public SystemLauncher {
  public:
    LaunchResult launch(const std::string& commandLine, const std::string& workDir,
                        WindowStyle style) override {
        std::vector<std::string> args;
        std::wstring application;
        std::wstring line;
        if (LaunchResult failed = startingLine(commandLine, workDir, args, application, line);
            !failed.ok)
            return failed;

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow =
            static_cast<WORD>(style == WindowStyle::Hidden ? SW_HIDE : SW_SHOWNORMAL);
        PROCESS_INFORMATION process{};
        const std::wstring folder = widen(workDir);
        BOOL started =
            ::CreateProcessW(application.empty() ? nullptr : application.c_str(), line.data(),
                             nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                             folder.empty() ? nullptr : folder.c_str(), &startup, &process);
        if (!started) return {false, args[0] + ": " + lastSystemMessage()};
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return {};
    }

    LaunchResult prepareShown(const std::string&, const std::string&, ShownIn& shown,
                              std::unique_ptr<TerminalRun>&) override {
        shown = ShownIn::Console;
        return {};
    }
};

}  // namespace

LaunchResult directCommand(const std::string& commandLine, const std::string& workDir,
                           std::vector<std::string>& command, std::string& folder) {
    if (LaunchResult refused; refusedForNul(commandLine, workDir, refused)) return refused;
    command = splitCommandLine(commandLine);
    if (command.empty()) return {false, "The command line is empty."};
    folder = workDir;
    if (isBatch(command[0])) {
        command.insert(command.begin(), {narrow(commandInterpreter()), "/d", "/v:off", "/s", "/c"});
    } else if (std::string local = programInFolder(command[0], workDir); !local.empty()) {
        command[0] = local;
    }
    return {};
}

LaunchResult consoleRelayCommand(const std::string& commandLine, const std::string& workDir,
                                 std::string& program, std::string& arguments) {
    std::vector<std::string> args;
    std::wstring application;
    std::wstring line;
    if (LaunchResult failed = startingLine(commandLine, workDir, args, application, line);
        !failed.ok)
        return failed;
    // As launch() would fail to start it: a program named by its path that is not there.
    if (application.empty() && args[0].find_first_of("\\/") != std::string::npos)
        return {false, args[0] + ": " + systemMessage(ERROR_FILE_NOT_FOUND)};
    // Never a bare name: the relay is Velk's own, beside it.
    const std::wstring folder = ownFolder();
    if (folder.empty()) return {false, "Cannot find Velk's own folder: " + lastSystemMessage()};
    program = narrow(folder) + kConsoleRelayName;
    if (!fileExists(program)) return {false, program + ": " + systemMessage(ERROR_FILE_NOT_FOUND)};
    // The program between double quotes (a path holds none), then the line as it stands.
    arguments = "\"" + narrow(application) + "\" " + narrow(line);
    return {};
}

// No terminal emulator to find on Windows: every program gets a console of its own.
std::unique_ptr<SystemLauncher> makeSystemLauncher() { return std::make_unique<WindowsLauncher>(); }

std::unique_ptr<SystemLauncher> makeSystemLauncher(bool) { return makeSystemLauncher(); }

}  // namespace velk
