#pragma once
// The system launcher with an ear for the programs whose end counts: a watched launch runs
// under QProcess, read on both streams by the event loop, and its end is reported from there,
// so the window never waits for it.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "client/launcher.h"
#include "core/services.h"

class QDeadlineTimer;
class QProcess;

namespace velk::ui {

class RunOutput;

class WatchingLauncher : public Launcher {
  public:
    // Every report runs through `around`, so the window can hold it back while a handler waits
    // in a box and show the model after it. Without one a report runs as it comes.
    using Around = std::function<void(std::function<void()>)>;

    explicit WatchingLauncher(std::unique_ptr<SystemLauncher> system);
    ~WatchingLauncher() override;

    void setAround(Around around) { around_ = std::move(around); }

    LaunchResult launch(const std::string& commandLine, const std::string& workDir,
                        WindowStyle style) override;
    // A program shown in a window of its own (notepad) says nothing by its status: it is
    // started as launch() does.
    LaunchResult launchWatched(const std::string& commandLine, const std::string& workDir,
                               WindowStyle style, FailureReport failed) override;
    LaunchResult watch(const std::string& commandLine, const std::string& workDir, RunEnded ended,
                       std::shared_ptr<RunSignal> signal = nullptr) override;
    // In the desktop's terminal emulator, which runs a script of Velk's that hands the client's
    // output and end to Velk; the terminal stays open after a run judged failed. On Windows in
    // a console window of its own, where velkconsole.exe does the same.
    LaunchResult watchShown(const std::string& commandLine, const std::string& workDir,
                            RunEnded ended, std::shared_ptr<RunSignal> signal = nullptr) override;

    std::shared_ptr<RunSignal> runUnderWay() override;
    // Waits without the event loop; each run that ends meanwhile reports as usual.
    bool awaitRuns(std::chrono::milliseconds limit) override;
    bool endRun(RunSignal& signal) override;

    // The runs under way, for tests that end one themselves.
    QList<QProcess*> running() const;
    // How long a terminal emulator that has ended may still take to start the client.
    void setStartGrace(int milliseconds) { startGraceMs_ = milliseconds; }

  private:
    // `client`: a run of the client, which Exit waits for; the opener is none.
    LaunchResult start(const std::string& commandLine, const std::string& workDir, RunEnded ended,
                       std::shared_ptr<RunSignal> signal, bool client);
    void report(const ClientRun& run, const RunEnded& ended,
                const std::shared_ptr<RunSignal>& signal);
    // Windows: in a console window of its own, through Velk's relay there.
    LaunchResult watchInConsole(const std::string& commandLine, const std::string& workDir,
                                RunEnded ended, std::shared_ptr<RunSignal> signal);

    // A run of the client that Exit waits for, whichever way it is shown: a hidden QProcess,
    // a script in a terminal emulator, or any other kind that can do these two.
    struct ClientRunning {
        // Raised at its end; also what the run is known by here.
        std::shared_ptr<RunSignal> signal;
        // Waits without the event loop until the run has ended (reported as usual, which
        // takes it off the list) or `deadline` has passed.
        std::function<void(const QDeadlineTimer& deadline)> await;
        // Ends the client with whatever it started and waits a bounded time for its end; one
        // that cannot be ended from here is left as it is.
        std::function<void()> end;
    };
    // Every client run joins once it has started and leaves before its end is reported, so a
    // box waiting on its signal finds it gone.
    void joinClientRuns(ClientRunning run);
    void leaveClientRuns(const RunSignal* signal);
    // Joins a run that its watch (in a terminal, in a console) can await and end; the result
    // of a watched start.
    template <typename Watch>
    LaunchResult joinWatched(std::shared_ptr<RunSignal> signal, QPointer<Watch> watch);

    std::unique_ptr<SystemLauncher> system_;
    Around around_;
    // The client's runs that have not ended, oldest first.
    std::vector<ClientRunning> clientRuns_;
    // The output of each hidden run not yet ended; it goes with its process.
    std::vector<QPointer<RunOutput>> outputs_;
    // A terminal server's client ends at once and leaves the run to the server.
    int startGraceMs_ = 10000;
    // Every report is tied to it, so none comes after the launcher is gone.
    QObject context_;
};

}  // namespace velk::ui
