#include "ui/watchinglauncher.h"

#include <QProcess>

#include "client/commandline.h"
#include "client/runner.h"
#include "ui/childprocess.h"

namespace velk::ui {

WatchingLauncher::WatchingLauncher(std::unique_ptr<Launcher> system) : system_(std::move(system)) {}

// An opener still running (one that waits for the editor it started) is left to run: a
// QProcess destroyed with its program would kill it, so the unfinished ones are let go. The
// finished ones go with the context.
WatchingLauncher::~WatchingLauncher() {
    for (QProcess* process : context_.findChildren<QProcess*>()) {
        if (process->state() == QProcess::NotRunning) continue;
        process->disconnect();
        process->setParent(nullptr);
    }
}

LaunchResult WatchingLauncher::launch(const std::string& commandLine, const std::string& workDir,
                                      WindowStyle style) {
    return system_->launch(commandLine, workDir, style);
}

LaunchResult WatchingLauncher::launchWatched(const std::string& commandLine,
                                             const std::string& workDir, WindowStyle style,
                                             FailureReport failed) {
    if (style != WindowStyle::Hidden) return launch(commandLine, workDir, style);
    const std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty()) return {false, "The command line is empty."};

    auto* process = new QProcess(&context_);
    process->setProgram(QString::fromStdString(words.front()));
    QStringList arguments;
    for (auto word = words.begin() + 1; word != words.end(); ++word)
        arguments << QString::fromStdString(*word);
    process->setArguments(arguments);
    if (!workDir.empty()) process->setWorkingDirectory(QString::fromStdString(workDir));
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    startPrivately(*process);
    QObject::connect(process, &QProcess::finished, &context_,
                     [process, failed](int status, QProcess::ExitStatus how) {
                         process->deleteLater();
                         if (how == QProcess::NormalExit && status == 0) return;
                         const QString output = QString::fromLocal8Bit(process->readAll());
                         if (failed) failed(watchedFailureReason(output.toStdString(), status));
                     });
    process->start();
    // Only the start is waited for, which the system answers at once; the program's end is not.
    if (!process->waitForStarted()) {
        const std::string reason = process->errorString().toStdString();
        delete process;
        return {false, reason};
    }
    return {};
}

}  // namespace velk::ui
