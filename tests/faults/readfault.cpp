/*
 * Takes over read for the whole test program, passing calls on while counting down the bytes left
 * in the shared state, then failing them until passReads.
 */
#include "readfault.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace velk::faults {
namespace {

struct ReadState {
    bool armed = false;
    std::size_t left = 0;  // bytes still given before the failure
    int err = 0;
};
constinit ReadState reads;

}  // namespace

void failReadsAfter(std::size_t bytes, int err) { reads = {true, bytes, err}; }
void passReads() { reads.armed = false; }

}  // namespace velk::faults

extern "C" ssize_t read(int fd, void* buf, size_t count) {
    using velk::faults::reads;
    static auto next = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(dlsym(RTLD_NEXT, "read"));
    if (!next) {
        std::fprintf(stderr, "fault injection: no read to pass on to\n");
        std::abort();
    }
    if (!reads.armed) return next(fd, buf, count);
    if (reads.left == 0) {
        errno = reads.err;
        return -1;
    }
    // Never asks for more than is left: with 7 left, a request for 4096 becomes 7 and the next
    // read fails.
    ssize_t n = next(fd, buf, count < reads.left ? count : reads.left);
    // End of file and real errors use up nothing.
    if (n > 0) reads.left -= static_cast<std::size_t>(n);
    return n;
}
