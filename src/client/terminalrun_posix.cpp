// The Linux body of a watched run in a terminal emulator: a private folder with the script the
// terminal runs and two pipes, one bringing the client's output, one taking Velk's word back.
#include "client/terminalrun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "core/files.h"
#include "core/wipe.h"

namespace velk {
namespace {

// The script's first words on the output, before the client starts: Velk knows it has begun.
constexpr std::string_view kStartMark = "velk: the client starts\n";
// An unwatched run's script removes this file first: from then on it has been read whole.
constexpr const char* kUnbegun = "unbegun";

std::string reasonOf(int err) { return std::strerror(err); }

// One word for /bin/sh: inside single quotes every byte stands for itself, a line break too.
std::string shellWord(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Only plain characters: a terminal that splits what it is handed again takes it as one word.
bool plainPath(const std::string& path) {
    for (unsigned char c : path)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '/' || c == '.' || c == '_' || c == '-'))
            return false;
    return !path.empty() && path[0] == '/';
}

// The user's runtime folder where it is safe to use (tmpfs, the user's alone), else /tmp.
std::string privateParent() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && plainPath(runtime)) {
        struct stat st {};
        if (::lstat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
            (st.st_mode & 077) == 0)
            return runtime;
    }
    return "/tmp";
}

// What the terminal runs. `watched`: the client's output also goes to Velk through the pipe
// "output", and Velk's word comes back through "verdict"; otherwise the script only runs the
// client and keeps the terminal open after a non-zero exit. The folder is entered and PATH set
// here, as a terminal server starts its command in a folder of its own with its own settings.
// Everything is one group, which the shell reads whole before any of it runs: Velk overwrites
// the script while it still runs. Nothing after the start needs the folder, which may go with
// Velk, nor Velk: should Velk end first, the client goes on printing to the screen.
std::string scriptText(const std::vector<std::string>& command, const std::string& folder,
                       const std::string& pathValue, const std::string& own, bool watched) {
    std::string client = "(cd -- " + shellWord(folder) + " && exec";
    for (const std::string& word : command) client += " " + shellWord(word);
    client += ")";
    std::string s = "#!/bin/sh\n# Velk's run of the Mixminion client in this terminal.\n{\n";
    s += "d=" + shellWord(own) + "\n";
    if (watched) {
        s += "exec 3>\"$d/output\" 4<\"$d/verdict\" || exit 127\n";
        // Before the mark, so Velk finds it whole: the group Velk may end the run by.
        s += "echo \"$$\" >\"$d/pid\"\n";
        s += "printf '" + std::string(kStartMark.substr(0, kStartMark.size() - 1)) + "\\n' >&3\n";
    } else {
        s += "/bin/rm -f -- \"$d/" + std::string(kUnbegun) + "\"\n";
    }
    s += "umask 077\nPATH=" + shellWord(pathValue) + "; export PATH\n";
    if (watched) {
        // The client's status comes back through fd 6, the screen is fd 5. tee -p goes on
        // writing to the screen should Velk stop reading.
        s += "exec 5>&1\n";
        s += "status=$( { { " + client +
             " 3>&- 4>&- 5>&- 6>&- 2>&1; echo \"$?\" >&6; } | /usr/bin/tee -p /dev/fd/3 >&5 4>&- "
             "6>&-; } 6>&1 )\n";
        s += "{ echo \"$status\" >\"$d/status\"; } 2>/dev/null\n";
        s += "exec 3>&- 5>&-\nverdict=; read verdict <&4\nexec 4<&-\n";
        s += "[ \"$verdict\" = taken ] && exit \"$status\"\n";
    } else {
        s += client + "\nstatus=$?\n[ \"$status\" -eq 0 ] && exit 0\n";
    }
    s += "if [ \"${status:-0}\" -ne 0 ] 2>/dev/null; then why=\"It ended with exit status "
         "$status.\"; else why='The Mixminion client reported a failure.'; fi\n";
    if (watched) {
        // No word: Velk ended before the client did.
        s += "[ -z \"$verdict\" ] && why=\"Velk ended before the client did and did not check "
             "this run: see what the client printed above. Its exit status was ${status:-not "
             "known}.\"\n";
    }
    s += "printf '\\n%s\\n%s' \"$why\" 'Press Enter to close this window.'\nread answer\n";
    s += "exit \"${status:-1}\"\n}\n";
    return s;
}

}  // namespace

TerminalRun::~TerminalRun() {
    if (output_ >= 0) ::close(output_);
    if (verdict_ >= 0) ::close(verdict_);
    removeFolder();
}

void TerminalRun::removeFolder() {
    if (folder_.empty()) return;
    // The script holds the command line, the subject and the address among it.
    overwriteAndDelete(folder_ + "/run", passTable(static_cast<int>(std::time(nullptr) % 86400)));
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
}

bool TerminalRun::read(std::string& printed) {
    // One buffer at a time: a client printing without end keeps the pipe full.
    char buffer[65536];
    ssize_t got;
    do {
        got = ::read(output_, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        if (started_) {
            printed.append(buffer, static_cast<std::size_t>(got));
            return true;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
        if (pending_.size() >= kStartMark.size()) {
            started_ = true;
            printed.append(pending_, kStartMark.size());
            pending_.clear();
        }
        return true;
    }
    // Before the script has begun no one holds the other end, which reads as an end too.
    if (got == 0) return !started_;
    // Nothing more for now, or a failure that ends the run.
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

void TerminalRun::awaitOutput(int milliseconds) const {
    pollfd ready{output_, POLLIN, 0};
    while (::poll(&ready, 1, milliseconds) < 0 && errno == EINTR) {
    }
}

bool TerminalRun::endClient() const {
    if (!started_) return false;
    std::string text, error;
    if (!readFile(folder_ + "/pid", text, error)) return false;
    const pid_t script = static_cast<pid_t>(std::atol(text.c_str()));
    // The script holds the output open until its end, which has not come: the id is still
    // its own. Its group is the terminal's job; never Velk's own, should a terminal not
    // give it one.
    const pid_t group = script > 1 ? ::getpgid(script) : -1;
    if (group <= 1 || group == ::getpgrp()) return false;
    return ::kill(-group, SIGKILL) == 0;
}

bool TerminalRun::scriptBegun() const { return !entryExists(folder_ + "/" + kUnbegun); }

RunEnd TerminalRun::end(int& exitCode) const {
    exitCode = -1;
    if (!started_) return RunEnd::NeverStarted;
    std::string status, error;
    if (!readFile(folder_ + "/status", status, error) || status.empty()) return RunEnd::Killed;
    exitCode = std::atoi(status.c_str());
    return RunEnd::Exited;
}

void TerminalRun::judged(bool failed) {
    if (verdict_ >= 0) {
        const std::string word = failed ? "failed\n" : "taken\n";
        ssize_t ignored = ::write(verdict_, word.data(), word.size());
        (void)ignored;
        ::close(verdict_);
        verdict_ = -1;
    }
    removeFolder();
}

LaunchResult makeTerminalRun(const std::vector<std::string>& terminal,
                             const std::vector<std::string>& command, const std::string& folder,
                             const std::string& pathValue, bool watched,
                             std::unique_ptr<TerminalRun>& run) {
    auto made = std::make_unique<TerminalRun>();
    // mkdtemp makes the folder new and the user's alone, whatever others put in its parent.
    std::string pattern = privateParent() + "/velk-run.XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {false, "Cannot make a folder for the terminal's script in " + privateParent() +
                           ": " + reasonOf(errno)};
    made->folder_ = pattern;
    const std::string own = made->folder_;
    if (watched) {
        if (::mkfifo((own + "/output").c_str(), 0600) != 0 ||
            ::mkfifo((own + "/verdict").c_str(), 0600) != 0)
            return {false, "Cannot make the pipes of the terminal's run: " + reasonOf(errno)};
        // Both ends are Velk's before the script starts, so neither of its opens waits.
        made->output_ = ::open((own + "/output").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        made->verdict_ = ::open((own + "/verdict").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (made->output_ < 0 || made->verdict_ < 0)
            return {false, "Cannot open the pipes of the terminal's run: " + reasonOf(errno)};
    }
    const std::string script = own + "/run";
    const int fd =
        ::open(script.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0) return {false, "Cannot write " + script + ": " + reasonOf(errno)};
    const std::string text = scriptText(command, folder, pathValue, own, watched);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            const int err = errno;
            ::close(fd);
            return {false, "Cannot write " + script + ": " + reasonOf(err)};
        }
        done += static_cast<std::size_t>(put);
    }
    if (::close(fd) != 0) return {false, "Cannot write " + script + ": " + reasonOf(errno)};
    if (!watched) {
        const int marker = ::open((own + "/" + kUnbegun).c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (marker < 0) return {false, "Cannot write " + own + ": " + reasonOf(errno)};
        ::close(marker);
    }
    made->terminal_ = terminal;
    made->terminal_.push_back(script);
    run = std::move(made);
    return {};
}

}  // namespace velk
