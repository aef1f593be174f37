#pragma once
// Typing into a widget as the keyboard would.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace velk::ui::keys {

inline void press(QWidget* target, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

inline void type(QWidget* target, const QString& text) {
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            press(target, Qt::Key_Return, QStringLiteral("\r"));
        else
            press(target, c.toUpper().unicode(), QString(c));
    }
}

}  // namespace velk::ui::keys
