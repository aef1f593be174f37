#pragma once
// Other users of the machine, for tests of what someone else can plant in a folder they share
// with Velk's user (POSIX only). Only root can play them: as root, a child process that first
// becomes the other user; otherwise a child running as the test's own user.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace velk::test {

inline constexpr uid_t kNobody = 65534;
// A user who is nobody in particular, for Velk's own side where root would be let through
// (root may take away anyone's file, even from a folder with the sticky bit).
inline constexpr uid_t kOrdinaryUser = 4242;

inline bool canPlayOtherUsers() { return ::geteuid() == 0; }

// Runs `body` in a child process, as `uid` when the test runs as root, and gives its verdict:
// the child's own failures count as one.
inline testing::AssertionResult asUser(uid_t uid, const std::function<void()>& body) {
    const testing::TestResult& result =
        *testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result.total_part_count();
    pid_t child = ::fork();
    if (child < 0) return testing::AssertionFailure() << "no fork";
    if (child == 0) {
        if (canPlayOtherUsers() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(3);
        body();
        // Only what failed in here: the parent has already counted its own failures.
        bool failed = false;
        for (int i = before; i < result.total_part_count(); ++i)
            failed = failed || result.GetTestPartResult(i).failed();
        ::_exit(failed ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the child as user " << uid << " ended with " << status;
}

// Runs `body` again and again in a child process, as `uid` when the test runs as root, until it
// is stopped: another user who acts while Velk does.
class Meanwhile {
  public:
    Meanwhile(uid_t uid, const std::function<void()>& body) : child_(::fork()) {
        if (child_ != 0) return;
        if (canPlayOtherUsers() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(3);
        for (;;) body();
    }
    ~Meanwhile() { stop(); }
    Meanwhile(const Meanwhile&) = delete;
    Meanwhile& operator=(const Meanwhile&) = delete;

    void stop() {
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
        child_ = -1;
    }

  private:
    pid_t child_;
};

// The same as nobody.
inline testing::AssertionResult inUnprivilegedChild(const std::function<void()>& body) {
    return asUser(kNobody, body);
}

}  // namespace velk::test
