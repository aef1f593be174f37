#pragma once
// What every program Velk starts through QProcess gets, as the system launcher gives it.
#include <QByteArray>
#include <QObject>
#include <functional>

class QProcess;
class QSocketNotifier;
class QString;

namespace velk::ui {

// POSIX: the program starts with umask 077, so what it writes is the user's alone, in a
// session of its own. Windows: files take their folder's rules; it starts suspended, until it
// is in its job object.
void startPrivately(QProcess& process);

// Windows: as startPrivately, in a console window of its own, shown, with `arguments` after
// the program as they stand (its pipes stay Velk's). POSIX has no such windows: as
// startPrivately, the arguments unused.
void startInConsole(QProcess& process, const QString& arguments);

// Once it has started: Windows puts it into a job object of its own, which holds whatever it
// starts (cmd.exe's client), and lets it run. POSIX: its session already does that.
void adoptStarted(QProcess& process);

// Ends the process and every process it started: its process group, or its job object.
void endProcessGroup(QProcess& process);

// What a hidden program prints (both streams, in order), as it reaches Velk. POSIX: through a
// pipe of Velk's own in place of QProcess's, which a program still running when Velk ends can
// be left a reader of (outlive()), so a client still delivering a message is not killed by a
// broken pipe. Windows, or when the pipe cannot be made: QProcess's own channel.
class RunOutput : public QObject {
  public:
    // Before `process` starts, after startPrivately; it goes with the process.
    explicit RunOutput(QProcess& process);
    ~RunOutput() override;
    RunOutput(const RunOutput&) = delete;
    RunOutput& operator=(const RunOutput&) = delete;

    QProcess& process() const { return process_; }
    // Runs from the event loop when there is something to take.
    void onArrival(std::function<void()> arrived);
    // Once the process has started.
    void started();
    // What has arrived, one buffer at most: empty when nothing more is there now.
    QByteArray take();
    // Waits without the event loop up to `milliseconds` for something to take.
    void await(int milliseconds);
    // Velk ends while the program still runs: from now on what it prints goes nowhere.
    void outlive();

  private:
    QProcess& process_;
    int read_ = -1;
    int write_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velk::ui
