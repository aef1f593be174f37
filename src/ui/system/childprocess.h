#pragma once
// What every program Velk starts through QProcess gets, as the system launcher gives it.
class QProcess;

namespace velk::ui {

// POSIX: the program starts with umask 077, so what it writes is the user's alone, in a
// session of its own. Windows: files take their folder's rules; it starts suspended, until it
// is in its job object.
void startPrivately(QProcess& process);

// Once it has started: Windows puts it into a job object of its own, which holds whatever it
// starts (cmd.exe's client), and lets it run. POSIX: its session already does that.
void adoptStarted(QProcess& process);

// Ends the process and every process it started: its process group, or its job object.
void endProcessGroup(QProcess& process);

}  // namespace velk::ui
