/*
 * Replaces the C library's calls that open for writing, write, sync, rename and unlink with
 * versions defined in the test program, so that one chosen call can fail. Before passing on, the
 * calls that can fail ask failNow, which counts them in the shared state and sets errno for the
 * chosen one. The others go on to the next definition that dlsym finds. unlink is never failed,
 * but while armed it first records what the file holds. A test arms, runs the code, disarms, then
 * reads the results.
 */
#include "faultinjection.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace velk::faults {
namespace {

struct State {
    bool armed = false;
    Call call = Call::Open;
    int n = 0;
    int err = 0;
    // Indexed by the value of Call, so a new kind of call needs a larger array.
    int counts[4] = {};
    bool fired = false;
};
// Set up at compile time, because the calls below can run before the dynamic initializers of other
// files. The vector is held by pointer for the same reason.
constinit State state;
std::vector<std::string>* unlinked = nullptr;  // made at the first arm

// True when this call is the one to fail; errno is then set.
bool failNow(Call call) {
    if (!state.armed) return false;
    // Counting goes on for the other kinds and after the failure. With n = 2 the first call
    // passes, the second fails and the third passes again; n = 0 never matches, since seen starts
    // at 1.
    int seen = ++state.counts[static_cast<int>(call)];
    if (call != state.call || seen != state.n) return false;
    state.fired = true;
    errno = state.err;
    return true;
}

template <typename Fn>
Fn real(const char* name) {
    void* sym = dlsym(RTLD_NEXT, name);
    if (!sym) {
        std::fprintf(stderr, "fault injection: no %s to pass on to\n", name);
        std::abort();
    }
    return reinterpret_cast<Fn>(sym);
}

// Reads are no writer's business: only an open that may write counts.
bool writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

// The mode may be fetched only if the caller passed one, which these flags tell. O_TMPFILE shares
// a bit with O_DIRECTORY, so the whole mask is compared.
mode_t modeArg(int flags, va_list ap) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(ap, mode_t) : 0;
}

}  // namespace

const char* callName(Call call) {
    switch (call) {
        case Call::Open:
            return "open";
        case Call::Write:
            return "write";
        case Call::Fsync:
            return "fsync";
        case Call::Rename:
            return "rename";
    }
    return "?";
}

void arm(Call call, int n, int err) {
    // Clears the counts and the fired flag of the run before.
    state = State{};
    if (!unlinked) unlinked = new std::vector<std::string>;
    unlinked->clear();
    state.armed = true;
    state.call = call;
    state.n = n;
    state.err = err;
}

// Only the flag drops: counts, fired and the recorded bodies stay readable until the next arm.
void disarm() { state.armed = false; }
int count(Call call) { return state.counts[static_cast<int>(call)]; }
bool fired() { return state.fired; }
// Needs an earlier arm, which makes the vector.
const std::vector<std::string>& unlinkedBodies() { return *unlinked; }

namespace {

// The bytes of `path` as they are now, read past the open above.
std::string bodyOf(const char* path) {
    static auto openReal = real<int (*)(const char*, int, ...)>("open");
    std::string body;
    // A symbolic link is not followed, since unlink removes the link itself, and a FIFO does not
    // block the open. Failing to open gives an empty body.
    const int fd = openReal(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return body;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) body.append(buffer, n);
    ::close(fd);
    return body;
}

}  // namespace

}  // namespace velk::faults

using velk::faults::Call;
using velk::faults::failNow;
using velk::faults::modeArg;
using velk::faults::real;
using velk::faults::writes;

extern "C" {

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeArg(flags, ap);
    va_end(ap);
    // The flags are tested first, so a read-only open is not even counted.
    if (writes(flags) && failNow(Call::Open)) return -1;
    static auto next = real<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeArg(flags, ap);
    va_end(ap);
    if (writes(flags) && failNow(Call::Open)) return -1;
    static auto next = real<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeArg(flags, ap);
    va_end(ap);
    if (writes(flags) && failNow(Call::Open)) return -1;
    static auto next = real<int (*)(int, const char*, int, ...)>("openat");
    return next(dir, path, flags, mode);
}

// The C library makes its temporary files with an open of its own that nothing can take over.
int mkstemp(char* pattern) {
    if (failNow(Call::Open)) return -1;
    static auto next = real<int (*)(char*)>("mkstemp");
    return next(pattern);
}

int mkostemp(char* pattern, int flags) {
    if (failNow(Call::Open)) return -1;
    static auto next = real<int (*)(char*, int)>("mkostemp");
    return next(pattern, flags);
}

ssize_t write(int fd, const void* buf, size_t count) {
    if (failNow(Call::Write)) return -1;
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    return next(fd, buf, count);
}

int fsync(int fd) {
    if (failNow(Call::Fsync)) return -1;
    static auto next = real<int (*)(int)>("fsync");
    return next(fd);
}

int fdatasync(int fd) {
    // Shares one count with fsync: a flush by either call moves the other's number on.
    if (failNow(Call::Fsync)) return -1;
    static auto next = real<int (*)(int)>("fdatasync");
    return next(fd);
}

int rename(const char* from, const char* to) {
    if (failNow(Call::Rename)) return -1;
    static auto next = real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

int unlink(const char* path) {
    // Taken before the removal, while the path still leads to the file, and kept even if the
    // unlink then fails.
    if (velk::faults::state.armed) velk::faults::unlinked->push_back(velk::faults::bodyOf(path));
    static auto next = real<int (*)(const char*)>("unlink");
    return next(path);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    if (failNow(Call::Rename)) return -1;
    static auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    return next(fromDir, from, toDir, to);
}

}  // extern "C"
