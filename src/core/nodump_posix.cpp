// On Linux a core limit of zero is not enough: where dumps go to a pipe (systemd-coredump,
// apport) the kernel ignores it. Only the dumpable flag stops every kind of dump; it also
// keeps other processes of the same user from reading this one's memory through ptrace.
#include <sys/prctl.h>
#include <sys/resource.h>

#include "core/nodump.h"

namespace velk {

bool forbidCoreDumps() {
    const rlimit none{0, 0};
    const bool limited = ::setrlimit(RLIMIT_CORE, &none) == 0;
    return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0 && limited;
}

}  // namespace velk
