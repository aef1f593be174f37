#pragma once
// A launcher that really starts what it watches, for tests without an event loop: the runs go
// on by themselves, and finish() waits for each, reads what it printed and reports it, as the
// window's event loop would. Other launches are recorded only. POSIX: the test programs that
// use it are *_posix_test.cpp.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/launcher.h"
#include "client/outcome.h"
#include "core/model.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"

extern char** environ;

namespace velk::test {

class ReportingLauncher : public RecordingLauncher {
  public:
    // What the runs report may be gone by now: they are stopped unheard.
    ~ReportingLauncher() override {
        for (Run& r : runs_) r.ended = nullptr;
        killAll();
    }

    LaunchResult watch(const std::string& commandLine, const std::string& workDir, RunEnded ended,
                       std::shared_ptr<RunSignal> signal = nullptr) override {
        return start(commandLine, workDir, WindowStyle::Hidden, std::move(ended),
                     std::move(signal));
    }
    // No terminal here: a run meant to be seen is started and watched the same way.
    LaunchResult watchShown(const std::string& commandLine, const std::string& workDir,
                            RunEnded ended, std::shared_ptr<RunSignal> signal = nullptr) override {
        return start(commandLine, workDir, WindowStyle::NormalFocus, std::move(ended),
                     std::move(signal));
    }

    // Stops every run still going, as a user's kill would.
    void killAll() {
        for (const Run& r : runs_) ::kill(r.pid, SIGKILL);
        finish();
    }

    // Waits for every watched run to end and reports each, in the order they were started.
    void finish() {
        std::vector<Run> runs;
        runs.swap(runs_);
        for (Run& r : runs) {
            // Read first: a run that prints much waits for its reader before it can end.
            const std::shared_ptr<OutputJudge> judge = drain(r.fd);
            tell(r, judge, waitFor(r.pid));
        }
    }

    std::shared_ptr<RunSignal> runUnderWay() override {
        for (const Run& r : runs_)
            if (!r.signal->ended) return r.signal;
        return nullptr;
    }

    // Reports the runs that end within `limit`, in the order they end.
    bool awaitRuns(std::chrono::milliseconds limit) override {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            for (std::size_t i = 0; i < runs_.size();) {
                int status = 0;
                if (::waitpid(runs_[i].pid, &status, WNOHANG) == runs_[i].pid) {
                    Run r = std::move(runs_[i]);
                    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
                    tell(r, drain(r.fd), status);
                } else {
                    ++i;
                }
            }
            if (runs_.empty() || std::chrono::steady_clock::now() >= deadline) break;
            ::usleep(10000);
        }
        return runs_.empty();
    }

    bool endRun(RunSignal& signal) override {
        for (auto r = runs_.begin(); r != runs_.end(); ++r) {
            if (r->signal.get() != &signal) continue;
            ::kill(-r->pid, SIGKILL);
            Run ending = std::move(*r);
            runs_.erase(r);
            const int status = waitFor(ending.pid);
            tell(ending, drain(ending.fd), status);
            return signal.ended;
        }
        return signal.ended;
    }

    std::size_t running() const { return runs_.size(); }

  private:
    LaunchResult start(const std::string& commandLine, const std::string& workDir,
                       WindowStyle style, RunEnded ended, std::shared_ptr<RunSignal> signal) {
        launches.push_back({commandLine, workDir, style});
        // What the system's launcher would start, batch files included.
        std::vector<std::string> args;
        std::string folder;
        if (LaunchResult refused = directCommand(commandLine, workDir, args, folder); !refused.ok)
            return refused;
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return {false, std::strerror(errno)};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        // A process group of its own, as the window's launcher gives every run.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        pid_t pid = 0;
        const int err = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (err != 0) {
            ::close(fds[0]);
            return {false, args[0] + ": " + std::strerror(err)};
        }
        if (!signal) signal = std::make_shared<RunSignal>();
        runs_.push_back({pid, fds[0], std::move(ended), std::move(signal)});
        LaunchResult started;
        started.watched = true;
        return started;
    }

    struct Run {
        pid_t pid;
        int fd;
        RunEnded ended;
        std::shared_ptr<RunSignal> signal;
    };

    static int waitFor(pid_t pid) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }

    // Judged piece by piece, as the window's launcher does.
    static std::shared_ptr<OutputJudge> drain(int fd) {
        auto judge = std::make_shared<OutputJudge>();
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            judge->add({buffer, static_cast<std::size_t>(got)});
        }
        ::close(fd);
        return judge;
    }

    // Tells the run's end, as the event loop would.
    static void tell(Run& r, const std::shared_ptr<OutputJudge>& judge, int status) {
        const ClientRun run = judge->end(WIFSIGNALED(status) ? RunEnd::Killed : RunEnd::Exited,
                                         WIFEXITED(status) ? WEXITSTATUS(status) : 0);
        r.signal->raise(run);
        if (r.ended) r.ended(run);
    }

    std::vector<Run> runs_;
};

struct RunningFakes {
    ScriptedPrompter prompter;
    ReportingLauncher launcher;
    FakeClipboard clipboard;
    FixedClock clock;
    Services services{prompter, launcher, clipboard, clock};
};

// A Mixminion folder holding the stand-in client in one of its modes ("" behaves), the
// services that really run it, and a model that points at the folder.
struct StandInRun {
    explicit StandInRun(const std::string& mode) {
        installFakeClient(mix.path());
        std::ofstream(mix.file("mode.txt")) << mode << "\n";
        model.mmdir = model.curdir = mix.path();
    }
    TempDir mix;
    RunningFakes fakes;
    MainModel model;
};

}  // namespace velk::test
