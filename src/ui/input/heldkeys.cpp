/*
 * Filters the events of the whole application for Return and Enter. Releases go to repeats_, which
 * then judges the shortcut overrides and presses that follow; first presses pass untouched, while
 * repeats are dropped if Ctrl is held or they are meant for a modal box.
 */
#include "ui/input/heldkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace velk::ui {
namespace {

bool isReturn(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool insideBox(QObject* receiver) {
    QWidget* box = QApplication::activeModalWidget();
    auto* widget = qobject_cast<QWidget*>(receiver);
    return box && widget && (widget == box || box->isAncestorOf(widget));
}

}  // namespace

HeldKeys::HeldKeys(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

HeldKeys::~HeldKeys() { qApp->removeEventFilter(this); }

bool HeldKeys::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isReturn(*key)) return false;
    if (type == QEvent::KeyRelease) {
        repeats_->released(*key);
        return false;
    }
    if (!repeats_->repeats(*key)) return false;
    const bool sendKey = key->modifiers() & Qt::ControlModifier;
    if (type == QEvent::ShortcutOverride) {
        // Taken by the focused widget as far as the shortcuts know: Ctrl+Return sends no more.
        if (!sendKey) return false;
        // Qt then skips the shortcut and delivers an ordinary key press, which the last line
        // drops.
        key->accept();
        return true;
    }
    // A plain repeat outside a modal box passes, so Return held in the body goes on adding lines.
    return sendKey || insideBox(receiver);
}

}  // namespace velk::ui
