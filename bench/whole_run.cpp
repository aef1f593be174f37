// Times whole runs of programs, each from its start to its exit, and prints the best wall
// seconds of each program, one line each, in the order given.
//   whole_run RUNS OUTPUT -- PROGRAM ARGS... [-- PROGRAM ARGS...]...
// The programs run in turn, RUNS times each, so that all of them meet the same load. A run is
// started with posix_spawn, which copies nothing of this process, and ends when it is reaped:
// what lies between is the program's own (loading, start-up, its work, exit). Its standard
// output goes to OUTPUT, made new for each run, not to /dev/null: GNU grep, writing there,
// stops at its first match.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// Seconds of one run, or a negative number when it could not start or failed.
double timedRun(char* const* argv, const char* output) {
    const int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    pid_t pid = 0;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    const bool reaped = spawned == 0 && ::waitpid(pid, &status, 0) == pid;
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    ::close(out);
    if (!reaped || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 3 ? std::atoi(argv[1]) : 0;
    if (runs <= 0 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: %s RUNS OUTPUT -- PROGRAM ARGS... [-- PROGRAM ARGS...]...\n",
                     argv[0]);
        return 2;
    }
    // Each program's arguments, ended by a null pointer where its "--" stood.
    std::vector<char**> programs;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") != 0) continue;
        argv[i] = nullptr;
        if (i + 1 < argc && std::strcmp(argv[i + 1], "--") != 0) programs.push_back(&argv[i + 1]);
    }
    std::vector<double> best(programs.size(), 1e300);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const double seconds = timedRun(programs[p], argv[2]);
            if (seconds < 0) {
                std::fprintf(stderr, "%s did not run to a good end\n", programs[p][0]);
                return 1;
            }
            best[p] = std::min(best[p], seconds);
        }
    }
    for (double seconds : best) std::printf("%.6f\n", seconds);
    return 0;
}
