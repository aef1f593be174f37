/*
 * Turns termination signals into a callback on the event loop. The handler only writes a byte to a
 * socket pair; a notifier on the other end reads it and runs the request in ordinary code, where
 * Qt calls are allowed. The descriptors and the replaced handlers are file-wide, since a signal
 * handler gets no object.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <csignal>

#include "ui/system/termination.h"

namespace velk::ui {
namespace {

// The handler may do next to nothing: it writes a byte that the event loop then reads.
int wakeFds[2] = {-1, -1};
constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};
std::array<struct sigaction, kSignals.size()> previous{};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
}

}  // namespace

TerminationWatch::TerminationWatch(std::function<void()> onRequest, QObject* parent)
    : QObject(parent) {
    // A second watch, or a failed socketpair, leaves notifier_ null, and the destructor then
    // touches nothing.
    if (wakeFds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) != 0)
        return;
    ::fcntl(wakeFds[1], F_SETFL, ::fcntl(wakeFds[1], F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [onRequest = std::move(onRequest)] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(wakeFds[0], &byte, 1);
        onRequest();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

TerminationWatch::~TerminationWatch() {
    if (!notifier_) return;
    // Handlers go back before the descriptors close, so a later signal does not write to a closed
    // one.
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous[i], nullptr);
    delete notifier_;
    ::close(wakeFds[0]);
    ::close(wakeFds[1]);
    // The -1 lets a later watch start.
    wakeFds[0] = wakeFds[1] = -1;
}

}  // namespace velk::ui
