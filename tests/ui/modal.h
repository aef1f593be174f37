#pragma once
// Acting in a modal window once it is up, as the user would while the caller waits in exec().
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace velk::ui::modal {

// Runs `act` on the modal window as soon as one is showing (polling, so a window opened
// after a box still counts). `act` must close it.
inline void whenShown(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(window);
    });
    poll->start();
}

}  // namespace velk::ui::modal
