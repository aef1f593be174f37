#pragma once
// Another user of the machine, for tests of what someone else can plant: as root, a child
// process that first becomes nobody; otherwise a child running as the test's own user.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace velk::test {

inline constexpr unsigned kNobody = 65534;

// Runs `body` in such a child and gives its verdict: its own failures count as one.
inline testing::AssertionResult inUnprivilegedChild(const std::function<void()>& body) {
    pid_t child = ::fork();
    if (child < 0) return testing::AssertionFailure() << "no fork";
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
        body();
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the child ended with " << status;
}

}  // namespace velk::test
