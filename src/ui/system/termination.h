#pragma once
// A request to end from outside the window (the session's end, a terminal's Ctrl+C, kill)
// closes the window as its close button does, so the exit steps still run.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace velk::ui {

// While it lives, SIGTERM, SIGHUP and SIGINT run `onRequest` from the event loop. One at a
// time; the handlers it replaced come back when it goes.
class TerminationWatch : public QObject {
    Q_OBJECT
  public:
    explicit TerminationWatch(std::function<void()> onRequest, QObject* parent = nullptr);
    ~TerminationWatch() override;

  private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velk::ui
