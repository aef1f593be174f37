#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>

#include "ui/system/childprocess.h"

namespace velk::ui {

void startPrivately(QProcess& process) {
    // Runs in the child between fork and exec: both calls are async-signal-safe. A session of
    // its own keeps a Ctrl+C in the terminal Velk was started from away from a send under way,
    // and makes it the leader of a process group that holds whatever it starts.
    process.setChildProcessModifier([] {
        ::umask(077);
        ::setsid();
    });
}

void adoptStarted(QProcess&) {}

void endProcessGroup(QProcess& process) {
    const qint64 leader = process.processId();
    // Until Velk has seen its end, the leader's id cannot go to another process.
    if (leader > 0) ::kill(-static_cast<pid_t>(leader), SIGKILL);
}

}  // namespace velk::ui
