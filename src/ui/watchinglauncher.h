#pragma once
// The system launcher with an ear for the programs whose exit status counts: a watched launch
// runs under QProcess, and its failure is reported from the event loop, so the window never
// waits for it.
#include <QObject>
#include <memory>

#include "core/services.h"

namespace velk::ui {

class WatchingLauncher : public Launcher {
  public:
    explicit WatchingLauncher(std::unique_ptr<Launcher> system);
    ~WatchingLauncher() override;

    LaunchResult launch(const std::string& commandLine, const std::string& workDir,
                        WindowStyle style) override;
    // A program shown in a window of its own (notepad) says nothing by its status: it is
    // started as launch() does.
    LaunchResult launchWatched(const std::string& commandLine, const std::string& workDir,
                               WindowStyle style, FailureReport failed) override;

  private:
    std::unique_ptr<Launcher> system_;
    // Every report is tied to it, so none comes after the launcher is gone.
    QObject context_;
};

}  // namespace velk::ui
