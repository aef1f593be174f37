#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QSocketNotifier>
#include <cerrno>

#include "ui/system/childprocess.h"

extern char** environ;

namespace velk::ui {
namespace {

// Runs in the child between fork and exec: every call is async-signal-safe. A session of its
// own keeps a Ctrl+C in the terminal Velk was started from away from a send under way, and
// makes it the leader of a process group that holds whatever it starts.
void enterPrivately() {
    ::umask(077);
    ::setsid();
}

}  // namespace

void startPrivately(QProcess& process) { process.setChildProcessModifier(enterPrivately); }

void startInConsole(QProcess& process, const QString&) { startPrivately(process); }

void adoptStarted(QProcess&) {}

void endProcessGroup(QProcess& process) {
    const qint64 leader = process.processId();
    // Until Velk has seen its end, the leader's id cannot go to another process.
    if (leader > 0) ::kill(-static_cast<pid_t>(leader), SIGKILL);
}

RunOutput::RunOutput(QProcess& process) : QObject(&process), process_(process) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;  // QProcess's own channel, then
    read_ = fds[0];
    write_ = fds[1];
    ::fcntl(read_, F_SETFL, ::fcntl(read_, F_GETFL) | O_NONBLOCK);
    // QProcess's channels go nowhere; the child puts the pipe in their place.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const int output = write_;
    process.setChildProcessModifier([output] {
        enterPrivately();
        ::dup2(output, 1);
        ::dup2(output, 2);
    });
    notifier_ = new QSocketNotifier(read_, QSocketNotifier::Read, this);
}

RunOutput::~RunOutput() {
    if (read_ >= 0) ::close(read_);
    if (write_ >= 0) ::close(write_);
}

void RunOutput::onArrival(std::function<void()> arrived) {
    if (notifier_)
        QObject::connect(notifier_, &QSocketNotifier::activated, this, std::move(arrived));
    else
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, this, std::move(arrived));
}

void RunOutput::started() {
    // Only the program holds the writing end now: its end (and its children's) ends the output.
    if (write_ >= 0) ::close(write_);
    write_ = -1;
}

QByteArray RunOutput::take() {
    if (read_ < 0) return process_.readAllStandardOutput();
    // One buffer at a time: a program printing without end keeps the pipe full.
    QByteArray buffer(65536, Qt::Uninitialized);
    ssize_t got;
    do {
        got = ::read(read_, buffer.data(), static_cast<size_t>(buffer.size()));
    } while (got < 0 && errno == EINTR);
    // At its end the pipe stays readable: no more calls for it.
    if (got == 0 && notifier_) notifier_->setEnabled(false);
    buffer.resize(got > 0 ? static_cast<qsizetype>(got) : 0);
    return buffer;
}

void RunOutput::await(int milliseconds) {
    if (read_ < 0) {
        process_.waitForReadyRead(milliseconds);
        return;
    }
    pollfd ready{read_, POLLIN, 0};
    while (::poll(&ready, 1, milliseconds) < 0 && errno == EINTR) {
    }
}

void RunOutput::outlive() {
    if (read_ < 0) return;
    notifier_->setEnabled(false);
    // cat waits for what comes; the flag belongs to the pipe, not to Velk's descriptor.
    ::fcntl(read_, F_SETFL, ::fcntl(read_, F_GETFL) & ~O_NONBLOCK);
    // cat reads on and drops it all, in a session of its own, holding nothing else of Velk's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, read_, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    char cat[] = "/bin/cat";
    char* argv[] = {cat, nullptr};
    pid_t drainer = 0;
    ::posix_spawn(&drainer, cat, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace velk::ui
