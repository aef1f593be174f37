#pragma once
// What every program Velk starts through QProcess gets, as the system launcher gives it.
class QProcess;

namespace velk::ui {

// POSIX: the program starts with umask 077, so what it writes is the user's alone, in a
// session of its own. Windows:
// files take their folder's rules; nothing to do.
void startPrivately(QProcess& process);

}  // namespace velk::ui
