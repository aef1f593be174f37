#include <sys/stat.h>

#include <QProcess>

#include "ui/childprocess.h"

namespace velk::ui {

void startPrivately(QProcess& process) {
    // Runs in the child between fork and exec: umask is async-signal-safe.
    process.setChildProcessModifier([] { ::umask(077); });
}

}  // namespace velk::ui
