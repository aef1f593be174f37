// The Linux process launcher. The command lines Velk builds are Windows command lines, so
// they are split by the Windows rules and the program is started without a shell.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "client/commandline.h"
#include "client/launcher.h"
#include "client/terminalrun.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/programs.h"

extern char** environ;

namespace velk {
namespace {

// Terminal emulators in the order they are tried, each with the words that make it run the
// command given after them (and close when it ends, as a console window does).
struct Terminal {
    const char* name;
    std::vector<std::string> runFlags;
};

const std::vector<Terminal>& terminals() {
    static const std::vector<Terminal> list{
        {"x-terminal-emulator", {"-e"}},
        {"gnome-terminal", {"--"}},
        {"konsole", {"-e"}},
        {"xfce4-terminal", {"-x"}},
        {"mate-terminal", {"-x"}},
        {"terminator", {"-x"}},
        {"alacritty", {"-e"}},
        {"kitty", {}},
        {"foot", {}},
        {"xterm", {"-e"}},
        {"urxvt", {"-e"}},
    };
    return list;
}

// Put before the lines of a batch file. A bare "mixminion" runs the client in the folder, as
// cmd.exe finds it there: named by its full path (handed over as the first argument, so nothing
// in it needs quoting), never a program of that name on PATH, and a ':' in the folder's path
// cannot split a PATH entry.
const std::string kClientInFolder =
    std::string("velk_client=$1; shift; ") + kClientExe + "() { \"$velk_client\" \"$@\"; }\n";

std::string reasonOf(int err) { return std::strerror(err); }

bool isRegular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string currentPath() {
    const char* path = std::getenv("PATH");
    return path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
}

bool endsWithBat(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".bat";
}

struct Resolved {
    std::string path;
    std::string reason;
};

// A bare name is Velk's own batch file in the working folder, or else a program found by its
// absolute path (findProgram): never one that someone put into the folder it runs in.
Resolved resolveProgram(const std::string& name, const std::string& folder, bool batch) {
    if (name.find('/') != std::string::npos)
        return {name[0] == '/' ? name : folder + "/" + name, {}};
    if (batch) {
        std::string local = folder + "/" + name;
        return isRegular(local) ? Resolved{local, {}} : Resolved{{}, reasonOf(ENOENT)};
    }
    Resolved found;
    found.path = findProgram(name, &found.reason);
    return found;
}

std::vector<std::string> environmentWithPath(const std::string& pathValue) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "PATH=", 5) != 0) env.emplace_back(*e);
    env.push_back("PATH=" + pathValue);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> out;
    for (std::string& w : words) out.push_back(w.data());
    out.push_back(nullptr);
    return out;
}

// What the grandchild reports through the pipe when it cannot start the program.
struct ChildFailure {
    int stage;  // 1: entering the folder, 2: starting the program
    int err;
};

void writeFailure(int fd, int stage, int err) {
    ChildFailure f{stage, err};
    ssize_t ignored = ::write(fd, &f, sizeof f);
    (void)ignored;
}

class PosixLauncher : public SystemLauncher {
  public:
    explicit PosixLauncher(bool useTerminal) : useTerminal_(useTerminal) {}

    LaunchResult launch(const std::string& commandLine, const std::string& workDir,
                        WindowStyle style) override {
        std::vector<std::string> command;
        std::string folder;
        if (LaunchResult failed = directCommand(commandLine, workDir, command, folder); !failed.ok)
            return failed;
        const std::string pathValue = currentPath();

        // The scripts earlier terminals have begun are read: they go now.
        std::erase_if(scripts_,
                      [](const std::unique_ptr<TerminalRun>& run) { return run->scriptBegun(); });
        bool detach = style == WindowStyle::Hidden;
        bool unseen = false;
        std::vector<std::string> argv = command;
        std::unique_ptr<TerminalRun> run;
        if (style == WindowStyle::NormalFocus) {
            std::vector<std::string> terminal;
            if (findTerminal(terminal)) {
                if (LaunchResult failed =
                        makeTerminalRun(terminal, command, folder, pathValue, false, run);
                    !failed.ok)
                    return failed;
                argv = run->terminalCommand();
                detach = true;
            } else {
                unseen = useTerminal_ && onDesktop();
            }
        }
        std::vector<std::string> env = environmentWithPath(pathValue);
        LaunchResult result = start(argv, env, workDir.empty() ? std::string() : folder, detach);
        result.unseen = result.ok && unseen;
        if (result.ok && run) scripts_.push_back(std::move(run));
        return result;
    }

    LaunchResult prepareShown(const std::string& commandLine, const std::string& workDir,
                              ShownIn& shown, std::unique_ptr<TerminalRun>& run) override {
        std::vector<std::string> command;
        std::string folder;
        if (LaunchResult failed = directCommand(commandLine, workDir, command, folder); !failed.ok)
            return failed;
        std::vector<std::string> terminal;
        if (!findTerminal(terminal)) {
            shown = useTerminal_ && onDesktop() ? ShownIn::Unseen : ShownIn::Hidden;
            return {};
        }
        shown = ShownIn::Terminal;
        return makeTerminalRun(terminal, command, folder, currentPath(), true, run);
    }

  private:
    static bool onDesktop() {
        const char* x = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        return (x && *x) || (wayland && *wayland);
    }

    // The emulator found first on PATH and the words that make it run a command.
    bool findTerminal(std::vector<std::string>& words) const {
        if (!useTerminal_ || !onDesktop()) return false;
        for (const Terminal& t : terminals()) {
            const std::string path = findProgram(t.name);
            if (path.empty()) continue;
            words = {path};
            words.insert(words.end(), t.runFlags.begin(), t.runFlags.end());
            return true;
        }
        return false;
    }

    // Double fork: the program is left to init, so it is never waited for and never lingers
    // as a zombie. A close-on-exec pipe brings back the reason when it cannot be started.
    static LaunchResult start(std::vector<std::string>& argv, std::vector<std::string>& env,
                              const std::string& folder, bool detach) {
        // Everything the children touch is made ready here: between fork and exec only
        // async-signal-safe calls are allowed.
        std::vector<char*> argp = pointers(argv);
        std::vector<char*> envp = pointers(env);
        const char* dir = folder.empty() ? nullptr : folder.c_str();

        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return {false, reasonOf(errno)};
        pid_t child = ::fork();
        if (child < 0) {
            int err = errno;
            ::close(fds[0]);
            ::close(fds[1]);
            return {false, reasonOf(err)};
        }
        if (child == 0) {
            ::close(fds[0]);
            pid_t grandchild = ::fork();
            if (grandchild < 0) {
                writeFailure(fds[1], 2, errno);
                ::_exit(127);
            }
            if (grandchild > 0) ::_exit(0);

            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            struct sigaction dfl {};
            dfl.sa_handler = SIG_DFL;
            ::sigaction(SIGPIPE, &dfl, nullptr);
            if (detach) {
                ::setsid();
                int null = ::open("/dev/null", O_RDWR);
                if (null >= 0) {
                    ::dup2(null, 0);
                    ::dup2(null, 1);
                    ::dup2(null, 2);
                    if (null > 2) ::close(null);
                }
            }
            // What the client writes (reply blocks, decoded replies) is the user's alone.
            ::umask(077);
            if (dir && ::chdir(dir) != 0) {
                writeFailure(fds[1], 1, errno);
                ::_exit(127);
            }
            ::execve(argp[0], argp.data(), envp.data());
            writeFailure(fds[1], 2, errno);
            ::_exit(127);
        }

        ::close(fds[1]);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        ChildFailure failure{0, 0};
        ssize_t got;
        do {
            got = ::read(fds[0], &failure, sizeof failure);
        } while (got < 0 && errno == EINTR);
        ::close(fds[0]);
        if (got == static_cast<ssize_t>(sizeof failure)) {
            if (failure.stage == 1)
                return {false, "Cannot enter the folder " + folder + ": " + reasonOf(failure.err)};
            return {false, argv[0] + ": " + reasonOf(failure.err)};
        }
        return {};
    }

    bool useTerminal_;
    // The scripts of unwatched runs in a terminal, until they have begun or the launcher goes:
    // one a terminal never runs does not stay behind.
    std::vector<std::unique_ptr<TerminalRun>> scripts_;
};

}  // namespace

LaunchResult directCommand(const std::string& commandLine, const std::string& workDir,
                           std::vector<std::string>& command, std::string& folder) {
    if (LaunchResult refused; refusedForNul(commandLine, workDir, refused)) return refused;
    std::vector<std::string> args = splitCommandLine(commandLine);
    if (args.empty()) return {false, "The command line is empty."};

    std::error_code ec;
    folder = workDir.empty() ? std::filesystem::current_path(ec).string()
                             : std::filesystem::absolute(workDir, ec).string();
    if (!workDir.empty() && !isDirectory(workDir))
        return {false, "Cannot enter the folder " + workDir + ": " + reasonOf(ENOENT)};

    const bool batch = endsWithBat(args[0]);
    Resolved program = resolveProgram(args[0], folder, batch);
    if (program.path.empty()) return {false, args[0] + ": " + program.reason};

    if (batch) {
        // /bin/sh stands in for cmd.exe. It gets the lines themselves rather than the file:
        // it would read a file bit by bit while it runs, and the file is wiped after the wait
        // prompt. The CRs of the CR LF line ends would end up in words.
        std::string script, error;
        if (!readFile(program.path, script, error)) return {false, args[0] + ": " + error};
        std::erase(script, '\r');
        command = {"/bin/sh", "-c", kClientInFolder + script, args[0], folder + "/" + kClientExe};
        command.insert(command.end(), args.begin() + 1, args.end());
    } else {
        // Found missing now, not inside a terminal that has opened already.
        const int err = ::access(program.path.c_str(), X_OK) != 0 ? errno
                        : isRegular(program.path)                 ? 0
                                                                  : EACCES;
        if (err != 0) return {false, program.path + ": " + reasonOf(err)};
        command = args;
        command[0] = program.path;
    }
    return {};
}

std::unique_ptr<SystemLauncher> makeSystemLauncher() { return makeSystemLauncher(true); }

std::unique_ptr<SystemLauncher> makeSystemLauncher(bool useTerminal) {
    return std::make_unique<PosixLauncher>(useTerminal);
}

}  // namespace velk
