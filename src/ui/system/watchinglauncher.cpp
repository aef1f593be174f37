#include "ui/system/watchinglauncher.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include "client/commandline.h"
#include "client/consolerelay.h"
#include "client/launcher.h"
#include "client/outcome.h"
#include "client/printedtext.h"
#include "client/relayframes.h"
#include "client/runner.h"
#include "client/shellwords.h"
#include "client/terminalrun.h"
#include "ui/system/childprocess.h"

namespace velk::ui {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// QProcess takes text and gives the system its UTF-8: bytes that do not come back the same
// would reach the program changed.
bool carriedAsText(const std::string& bytes) { return q(bytes).toStdString() == bytes; }

// As the system's launcher does: a bare name is looked for in the working folder first.
QString programPath(const QString& name, const QString& folder) {
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QDir(folder).absoluteFilePath(name);
    const QString local = QDir(folder).absoluteFilePath(name);
    if (QFileInfo(local).isFile()) return local;
    return QStandardPaths::findExecutable(name);
}

// Waits without the event loop until `over` (which reads what has come) says the run has ended,
// or `deadline` has passed; `more` waits up to the given milliseconds for something to read.
template <typename Over, typename More>
void awaitRun(const QDeadlineTimer& deadline, Over over, More more) {
    while (!over()) {
        const qint64 left = deadline.remainingTime();
        if (left == 0) return;
        more(left < 0 || left > 100 ? 100 : static_cast<int>(left));
    }
}

// A run in a terminal emulator, from the start of its script to Velk's word on it: what the
// client prints arrives through the run's pipe, and its end is the pipe's end.
class TerminalWatch : public QObject {
  public:
    using Report = std::function<void(const ClientRun&)>;

    TerminalWatch(std::unique_ptr<TerminalRun> run, int graceMs, QObject* parent, Report report)
        : QObject(parent), run_(std::move(run)), report_(std::move(report)) {
        auto* notifier = new QSocketNotifier(run_->outputHandle(), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { take(); });
        grace_.setSingleShot(true);
        grace_.setInterval(graceMs);
        connect(&grace_, &QTimer::timeout, this, [this] {
            take();
            if (run_ && !run_->started()) finish();
        });
    }

    // The emulator has ended, saying `said`: a script that has not begun may still be started
    // by a terminal server, for a while.
    void terminalEnded(std::string said) {
        said_ = std::move(said);
        take();
        if (run_ && !run_->started()) grace_.start();
    }

    // Without the event loop (the session's end): reads what arrives until the run has ended
    // or `deadline` has passed.
    void await(const QDeadlineTimer& deadline) {
        awaitRun(
            deadline,
            [this] {
                take();
                if (run_ && !run_->started() && grace_.isActive() && grace_.remainingTime() == 0)
                    finish();
                return !run_;
            },
            [this](int ms) { run_->awaitOutput(ms); });
    }

    // Ends the client in its terminal and waits a bounded time for its output to end. A
    // script not begun yet never will: it goes with its folder.
    void end() {
        take();
        if (!run_) return;
        if (!run_->started()) {
            finish(true);
            return;
        }
        if (!run_->endClient()) return;
        await(QDeadlineTimer(5000));
        if (run_) finish(true);
    }

  private:
    void take() {
        if (!run_) return;
        std::string printed;
        const bool more = run_->read(printed);
        judge_.add(printed);
        if (!more) finish();
    }

    // `stopped`: Velk ended the run.
    void finish(bool stopped = false) {
        if (!run_) return;
        int exitCode = -1;
        const RunEnd end = run_->end(exitCode);
        // A terminal that never ran the client is judged by what it said itself.
        const ClientRun run = stopped                       ? judge_.end(RunEnd::Killed, -1)
                              : end == RunEnd::NeverStarted ? judgedRun(end, exitCode, said_)
                                                            : judge_.end(end, exitCode);
        run_->judged(runFailed(run));
        run_.reset();
        deleteLater();
        report_(run);
    }

    std::unique_ptr<TerminalRun> run_;
    Report report_;
    OutputJudge judge_;
    std::string said_;
    QTimer grace_;
};

// A run in a console window of its own (Windows), through Velk's relay there: what the client
// prints and how it ended arrive in the relay's frames, and Velk's word goes back to it, which
// closes the console or keeps it open. The relay's end alone says nothing: it waits for that
// word, and after a failed run for the user's Enter.
class ConsoleWatch : public QObject {
  public:
    using Report = std::function<void(const ClientRun&)>;

    ConsoleWatch(QProcess* relay, LineText text, QObject* parent, Report report)
        : QObject(parent), relay_(relay), judge_(std::move(text)), report_(std::move(report)) {
        connect(relay, &QProcess::readyReadStandardOutput, this, [this] { take(); });
        // Killed, or its console closed, before it said how the client ended.
        connect(relay, &QProcess::finished, this, [this] {
            take();
            finish();
        });
    }

    // Without the event loop (the session's end): reads what arrives until the run has ended
    // or `deadline` has passed.
    void await(const QDeadlineTimer& deadline) {
        awaitRun(
            deadline,
            [this] {
                take();
                if (!done_ && relay_ && relay_->state() == QProcess::NotRunning) finish();
                return done_ || !relay_;
            },
            [this](int ms) { relay_->waitForReadyRead(ms); });
    }

    // Ends the relay with the client (their job object) and waits a bounded time for it.
    void end() {
        take();
        if (done_ || !relay_) return;
        endProcessGroup(*relay_);
        relay_->waitForFinished(5000);
        finish(true);
    }

  private:
    void take() {
        if (done_ || !relay_) return;
        const QByteArray bytes = relay_->readAllStandardOutput();
        std::string printed;
        reader_.add({bytes.constData(), static_cast<std::size_t>(bytes.size())}, printed);
        judge_.add(printed);
        if (reader_.ended()) finish();
    }

    // `stopped`: Velk ended the run.
    void finish(bool stopped = false) {
        if (done_) return;
        done_ = true;
        int exitCode = -1;
        std::string reason;
        const RunEnd end = stopped ? RunEnd::Killed : reader_.end(exitCode, reason);
        const ClientRun run =
            end == RunEnd::NeverStarted ? judgedRun(end, -1, reason) : judge_.end(end, exitCode);
        if (relay_ && relay_->state() != QProcess::NotRunning) {
            const std::string_view word = runFailed(run) ? relay::kFailed : relay::kTaken;
            relay_->write(word.data(), static_cast<qint64>(word.size()));
            // Also when no event loop runs after this (the session's end).
            relay_->waitForBytesWritten(1000);
        }
        deleteLater();
        report_(run);
    }

    QPointer<QProcess> relay_;
    RelayReader reader_;
    OutputJudge judge_;
    Report report_;
    bool done_ = false;
};

}  // namespace

WatchingLauncher::WatchingLauncher(std::unique_ptr<SystemLauncher> system)
    : system_(std::move(system)) {}

// A run still going (a send, an opener that waits for the editor it started) is left to run:
// a QProcess destroyed with its program would kill it, so the unfinished ones are let go, and a
// client still delivering is not killed by its output's end. The finished ones go with the
// context.
WatchingLauncher::~WatchingLauncher() {
    for (QProcess* process : running()) {
        if (process->state() == QProcess::NotRunning) continue;
        process->disconnect();
        process->setParent(nullptr);
    }
    // What they print from now on goes nowhere, rather than into a pipe nobody reads.
    for (const QPointer<RunOutput>& output : outputs_)
        if (output && output->process().state() != QProcess::NotRunning) output->outlive();
}

QList<QProcess*> WatchingLauncher::running() const { return context_.findChildren<QProcess*>(); }

LaunchResult WatchingLauncher::launch(const std::string& commandLine, const std::string& workDir,
                                      WindowStyle style) {
    return system_->launch(commandLine, workDir, style);
}

LaunchResult WatchingLauncher::launchWatched(const std::string& commandLine,
                                             const std::string& workDir, WindowStyle style,
                                             FailureReport failed) {
    if (style != WindowStyle::Hidden) return launch(commandLine, workDir, style);
    return start(
        commandLine, workDir,
        [failed](const ClientRun& run) {
            if (run.end == RunEnd::Exited && run.exitCode == 0) return;
            if (failed) failed(watchedFailureReason(run));
        },
        nullptr, false);
}

LaunchResult WatchingLauncher::watch(const std::string& commandLine, const std::string& workDir,
                                     RunEnded ended, std::shared_ptr<RunSignal> signal) {
    return start(commandLine, workDir, std::move(ended), std::move(signal), true);
}

std::shared_ptr<RunSignal> WatchingLauncher::runUnderWay() {
    return clientRuns_.empty() ? nullptr : clientRuns_.front().signal;
}

void WatchingLauncher::joinClientRuns(ClientRunning run) { clientRuns_.push_back(std::move(run)); }

void WatchingLauncher::leaveClientRuns(const RunSignal* signal) {
    std::erase_if(clientRuns_,
                  [signal](const ClientRunning& r) { return r.signal.get() == signal; });
}

bool WatchingLauncher::awaitRuns(std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit.count());
    // Each end takes its run off the list, and may end another's wait: each is looked up
    // again, and its wait kept while it runs.
    std::vector<std::shared_ptr<RunSignal>> waiting;
    for (const ClientRunning& r : clientRuns_) waiting.push_back(r.signal);
    for (const std::shared_ptr<RunSignal>& signal : waiting) {
        const auto found = std::find_if(clientRuns_.begin(), clientRuns_.end(),
                                        [&](const ClientRunning& r) { return r.signal == signal; });
        if (found == clientRuns_.end()) continue;
        const auto await = found->await;
        await(deadline);
    }
    return clientRuns_.empty();
}

bool WatchingLauncher::endRun(RunSignal& signal) {
    const auto found =
        std::find_if(clientRuns_.begin(), clientRuns_.end(),
                     [&](const ClientRunning& r) { return r.signal.get() == &signal; });
    if (found == clientRuns_.end()) return signal.ended;
    const auto end = found->end;
    end();
    return signal.ended;
}

LaunchResult WatchingLauncher::start(const std::string& commandLine, const std::string& workDir,
                                     RunEnded ended, std::shared_ptr<RunSignal> signal,
                                     bool client) {
    std::vector<std::string> words;
    std::string where;
    if (LaunchResult failed = directCommand(commandLine, workDir, words, where); !failed.ok)
        return failed;
    const bool asText =
        carriedAsText(where) && std::all_of(words.begin(), words.end(), carriedAsText);
    if (!asText) {
        // The shell enters the folder itself.
        words = commandRebuiltByShell(words, where);
        where.clear();
    }
    const QString folder = where.empty() ? QDir::currentPath() : q(where);
    const QString program = programPath(q(words.front()), folder);
    if (program.isEmpty()) return {false, words.front() + ": No such file or directory"};

    auto* process = new QProcess(&context_);
    process->setProgram(program);
    QStringList arguments;
    for (auto word = words.begin() + 1; word != words.end(); ++word) arguments << q(*word);
    process->setArguments(arguments);
    if (asText) process->setWorkingDirectory(folder);
    // One stream keeps the order the program printed its lines in.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    startPrivately(*process);
    auto* output = new RunOutput(*process);
    std::erase_if(outputs_, [](const QPointer<RunOutput>& gone) { return gone.isNull(); });
    outputs_.push_back(output);

    // What it prints is judged as it comes and only its last lines kept: a client that prints
    // without end costs no memory.
    auto judge = std::make_shared<OutputJudge>(
        printedLineText(commandLine, QDir::toNativeSeparators(folder).toStdString()));
    // Exit waits on a client run's signal.
    if (client && !signal) signal = std::make_shared<RunSignal>();
    // Whether something was taken.
    auto take = [output, judge] {
        const QByteArray printed = output->take();
        judge->add({printed.constData(), static_cast<std::size_t>(printed.size())});
        return !printed.isEmpty();
    };
    output->onArrival(take);
    QObject::connect(
        process, &QProcess::finished, &context_,
        [this, process, judge, take, ended, signal](int code, QProcess::ExitStatus how) {
            // What it printed last is in the pipe; a program it left running may print on,
            // so only so much is read.
            for (int buffers = 0; buffers < 64 && take(); ++buffers) {
            }
            process->deleteLater();
            if (signal) leaveClientRuns(signal.get());
            report(judge->end(how == QProcess::CrashExit ? RunEnd::Killed : RunEnd::Exited, code),
                   ended, signal);
        });
    process->start();
    // Only the start is waited for, which the system answers at once; the program's end is not.
    if (!process->waitForStarted()) {
        const std::string reason = process->errorString().toStdString();
        delete process;
        return {false, reason};
    }
    adoptStarted(*process);
    output->started();
    if (client) {
        const QPointer<QProcess> watched = process;
        joinClientRuns({signal,
                        [watched, output, take](const QDeadlineTimer& deadline) {
                            // Its output is read meanwhile, or a loud one would wait for ever.
                            while (watched && watched->state() != QProcess::NotRunning) {
                                take();
                                if (watched->waitForFinished(0)) return;
                                const qint64 left = deadline.remainingTime();
                                if (left == 0) return;
                                output->await(left < 0 || left > 50 ? 50 : static_cast<int>(left));
                            }
                        },
                        [watched] {
                            if (!watched) return;
                            endProcessGroup(*watched);
                            // Ended from here, it goes at once; the bound only keeps a program
                            // the system cannot end from holding the window for ever.
                            watched->waitForFinished(5000);
                        }});
    }
    LaunchResult started;
    started.watched = true;
    return started;
}

void WatchingLauncher::report(const ClientRun& run, const RunEnded& ended,
                              const std::shared_ptr<RunSignal>& signal) {
    if (signal) signal->raise(run);
    if (!ended) return;
    if (around_)
        around_([ended, run] { ended(run); });
    else
        ended(run);
}

template <typename Watch>
LaunchResult WatchingLauncher::joinWatched(std::shared_ptr<RunSignal> signal,
                                           QPointer<Watch> watch) {
    joinClientRuns({std::move(signal),
                    [watch](const QDeadlineTimer& deadline) {
                        if (watch) watch->await(deadline);
                    },
                    [watch] {
                        if (watch) watch->end();
                    }});
    LaunchResult started;
    started.watched = true;
    return started;
}

LaunchResult WatchingLauncher::watchShown(const std::string& commandLine,
                                          const std::string& workDir, RunEnded ended,
                                          std::shared_ptr<RunSignal> signal) {
    ShownIn shown = ShownIn::Hidden;
    std::unique_ptr<TerminalRun> run;
    if (LaunchResult failed = system_->prepareShown(commandLine, workDir, shown, run); !failed.ok)
        return failed;
    if (shown == ShownIn::Console)
        return watchInConsole(commandLine, workDir, std::move(ended), std::move(signal));
    if (shown != ShownIn::Terminal) {
        LaunchResult result = watch(commandLine, workDir, std::move(ended), std::move(signal));
        result.unseen = result.ok && shown == ShownIn::Unseen;
        return result;
    }

    std::vector<std::string> words = run->terminalCommand();
    if (!std::all_of(words.begin(), words.end(), carriedAsText))
        words = commandRebuiltByShell(words, {});
    // The emulator outlives the watch: after a failed run it stays open until Enter.
    auto* terminal = new QProcess(&context_);
    terminal->setProgram(q(words.front()));
    QStringList arguments;
    for (auto word = words.begin() + 1; word != words.end(); ++word) arguments << q(*word);
    terminal->setArguments(arguments);
    terminal->setProcessChannelMode(QProcess::MergedChannels);
    terminal->setStandardInputFile(QProcess::nullDevice());
    startPrivately(*terminal);

    // Exit waits on it as on a hidden run.
    if (!signal) signal = std::make_shared<RunSignal>();
    QPointer<TerminalWatch> watch = new TerminalWatch(std::move(run), startGraceMs_, &context_,
                                                      [this, ended, signal](const ClientRun& how) {
                                                          leaveClientRuns(signal.get());
                                                          report(how, ended, signal);
                                                      });
    // What the emulator says for itself counts only when it never started the client.
    QObject::connect(terminal, &QProcess::finished, &context_, [terminal, watch] {
        const std::string said = terminal->readAllStandardOutput().toStdString();
        terminal->deleteLater();
        if (watch) watch->terminalEnded(said);
    });
    terminal->start();
    if (!terminal->waitForStarted()) {
        const std::string reason = terminal->errorString().toStdString();
        delete terminal;
        delete watch.data();
        return {false, words.front() + ": " + reason};
    }
    return joinWatched(signal, watch);
}

LaunchResult WatchingLauncher::watchInConsole(const std::string& commandLine,
                                              const std::string& workDir, RunEnded ended,
                                              std::shared_ptr<RunSignal> signal) {
    std::string program, arguments;
    if (LaunchResult failed = consoleRelayCommand(commandLine, workDir, program, arguments);
        !failed.ok)
        return failed;
    const QString folder = workDir.empty() ? QDir::currentPath() : q(workDir);
    // The relay outlives the watch: after a failed run it keeps its console open until Enter.
    auto* relay = new QProcess(&context_);
    relay->setProgram(q(program));
    relay->setWorkingDirectory(folder);
    // The client's standard error reaches the relay in its output; the relay's own is unused.
    relay->setStandardErrorFile(QProcess::nullDevice());
    startInConsole(*relay, q(arguments));
    QObject::connect(relay, &QProcess::finished, &context_, [relay] { relay->deleteLater(); });

    // Exit waits on it as on a hidden run.
    if (!signal) signal = std::make_shared<RunSignal>();
    QPointer<ConsoleWatch> watch = new ConsoleWatch(
        relay, printedLineText(commandLine, QDir::toNativeSeparators(folder).toStdString()),
        &context_, [this, ended, signal](const ClientRun& how) {
            leaveClientRuns(signal.get());
            report(how, ended, signal);
        });
    relay->start();
    if (!relay->waitForStarted()) {
        const std::string reason = relay->errorString().toStdString();
        delete watch.data();
        delete relay;
        return {false, program + ": " + reason};
    }
    adoptStarted(*relay);
    return joinWatched(signal, watch);
}

}  // namespace velk::ui
