#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>

#include "ui/system/childprocess.h"

namespace velk::ui {

void startPrivately(QProcess& process) {
    // Runs in the child between fork and exec: both calls are async-signal-safe. A session of
    // its own keeps a Ctrl+C in the terminal Velk was started from away from a send under way.
    process.setChildProcessModifier([] {
        ::umask(077);
        ::setsid();
    });
}

}  // namespace velk::ui
