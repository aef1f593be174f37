/*
 * Sends made-up key and mouse events straight to a widget, so a test drives the same handlers a
 * user would. Typing and pasting both go through the key press helper. Delivery is synchronous:
 * when a helper returns, the target has handled its events, though anything it queued still needs
 * the event loop.
 */
#pragma once
// Typing into a widget as the keyboard would.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace velk::ui::keys {

inline void press(QWidget* target, int key, const QString& text,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &up);
}

// A left click at `pos` in the widget's own coordinates.
inline void click(QWidget* target, QPoint pos) {
    const QPointF local(pos), global(target->mapToGlobal(pos));
    QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    // The last button argument is the state after the event, so a release of the only button held
    // passes none.
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(target, &up);
}

// Puts `text` on the clipboard and presses Ctrl+V.
inline void paste(QWidget* target, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    press(target, Qt::Key_V, QString(), Qt::ControlModifier);
}

inline void type(QWidget* target, const QString& text) {
    for (QChar c : text) {
        // A letter's key code is its capital's, so "b" goes out as Key_B with the text "b".
        if (c == QLatin1Char('\n'))
            press(target, Qt::Key_Return, QStringLiteral("\r"));
        else
            press(target, c.toUpper().unicode(), QString(c));
    }
}

}  // namespace velk::ui::keys
