// The program leaves no core file: tried in a child, as a process that cannot be dumped also
// cannot be looked at by the test tools that might attach to the suite.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/nodump.h"

namespace velk {
namespace {

TEST(ForbidCoreDumps, LeavesTheProcessNonDumpableWithNoCoreLimit) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool told = forbidCoreDumps();
        rlimit core{};
        ::getrlimit(RLIMIT_CORE, &core);
        const int bits = (told ? 0 : 1) | (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 ? 0 : 2) |
                         (core.rlim_cur == 0 ? 0 : 4) | (core.rlim_max == 0 ? 0 : 8);
        ::_exit(bits);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    // 1: it said it failed; 2: still dumpable; 4, 8: a core limit left.
    EXPECT_EQ(0, WEXITSTATUS(status));
}

}  // namespace
}  // namespace velk
