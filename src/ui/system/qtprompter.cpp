/*
 * Shows modal message and input boxes and turns what the user did into an Answer or a string.
 * message and awaitRun both end in show, which runs the before-box hook, builds the dialog,
 * chooses its default and escape buttons, blocks in exec and maps the pressed button to an Answer.
 * The two helper classes guard against answers nobody meant: one refuses to close without a
 * choice, the other swallows early keys. input is ask with a cancelled box flattened to an empty
 * string.
 */
#include "ui/system/qtprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <optional>

namespace velk::ui {
namespace {

// A box offering Yes and No only cannot be closed without an answer: neither reply may be
// assumed for the user.
class AnswerBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;
    // show clears this for boxes without Cancel or a lone OK; closeEvent and keyPressEvent then
    // both refuse.
    bool closable = true;

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (closable)
            QMessageBox::closeEvent(event);
        else
            event->ignore();
    }
    // Escape reaches a dialog as a key press and not as a close event, so closeEvent alone would
    // not cover it.
    void keyPressEvent(QKeyEvent* event) override {
        if (!closable && event->key() == Qt::Key_Escape) {
            event->ignore();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

// For the first second of a box that came up by itself every key meant for it is dropped:
// whoever was typing into the window has not seen it yet, and the next space or Return would
// answer it.
class KeyHold : public QObject {
  public:
    static constexpr qint64 kHoldMs = 1000;
    // The filter sits on the application because a key goes to the box's native window first and
    // then to whichever child has the focus; a filter on the box alone would miss both.
    explicit KeyHold(QWidget& box) : box_(box) { qApp->installEventFilter(this); }
    ~KeyHold() override { qApp->removeEventFilter(this); }
    KeyHold(const KeyHold&) = delete;
    KeyHold& operator=(const KeyHold&) = delete;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        // The clock starts at the first Show only, so a box hidden and shown again does not get a
        // second hold.
        if (target == &box_ && event->type() == QEvent::Show && !shown_.isValid()) shown_.start();
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
                break;
            default:
                return false;
        }
        // Before the box is shown the clock is invalid and its keys are dropped too. After that a
        // key at 400 ms is dropped and one at 1000 ms passes.
        if (shown_.isValid() && shown_.elapsed() >= kHoldMs) return false;
        return forBox(target);
    }

  private:
    // Keys for other windows are let through; only the box, its native window and its child
    // widgets count.
    bool forBox(QObject* target) const {
        if (target == box_.windowHandle()) return true;
        auto* widget = qobject_cast<QWidget*>(target);
        return widget && (widget == &box_ || box_.isAncestorOf(widget));
    }

    QWidget& box_;
    QElapsedTimer shown_;
};

QMessageBox::StandardButtons standardButtons(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

bool hasCancel(Buttons buttons) {
    return buttons == Buttons::OkCancel || buttons == Buttons::YesNoCancel;
}

void setDefault(QMessageBox& dialog, const Box& box) {
    // A Cancel default on a box without a Cancel button counts as First: for YesNo that makes Yes
    // the default.
    const bool first = box.defaultButton == DefaultButton::First ||
                       (box.defaultButton == DefaultButton::Cancel && !hasCancel(box.buttons));
    if (first) {
        // The first button, as in the system's own boxes.
        dialog.setDefaultButton(box.buttons == Buttons::Ok || box.buttons == Buttons::OkCancel
                                    ? QMessageBox::Ok
                                    : QMessageBox::Yes);
    } else if (box.defaultButton == DefaultButton::Cancel) {
        dialog.setDefaultButton(QMessageBox::Cancel);
    } else {
        // Return presses nothing, and no button holds the focus for a space to press it: an
        // answer takes a click, Tab or the button's Alt key.
        for (QAbstractButton* button : dialog.buttons()) {
            if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
        }
        dialog.setFocusPolicy(Qt::StrongFocus);
        dialog.setFocus();
    }
}

}  // namespace

// Only the CR LF pair is replaced, so "a\r\n\r\nb" becomes "a\n\nb" and a lone "\n" stays as it
// is.
QString displayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

QString displayTitle(const std::string& title) {
    return QString::fromStdString(title.empty() ? std::string(kProgramTitle) : title);
}

void QtPrompter::prepare() {
    if (beforeBox_) beforeBox_();
}

Answer QtPrompter::message(const Box& box) { return show(box, nullptr); }

// A run that has already ended shows no box and gives Ok, the same answer as a box its end closes.
Answer QtPrompter::awaitRun(const Box& box, RunSignal& end) {
    return end.ended ? Answer::Ok : show(box, &end);
}

Answer QtPrompter::show(const Box& box, RunSignal* end) {
    // This comes before the dialog is built, so the window behind is up to date by the time the
    // box covers it.
    prepare();
    AnswerBox dialog(boxIcon(box.icon), displayTitle(box.title), displayText(box.text),
                     standardButtons(box.buttons), window_);
    // Texts carry addresses such as "<id@host>" that must never be taken for markup.
    dialog.setTextFormat(Qt::PlainText);
    setDefault(dialog, box);
    if (hasCancel(box.buttons)) {
        dialog.setEscapeButton(QMessageBox::Cancel);
    } else if (box.buttons == Buttons::Ok) {
        dialog.setEscapeButton(QMessageBox::Ok);
    } else {
        dialog.closable = false;
        dialog.setWindowFlag(Qt::WindowCloseButtonHint, false);
    }
    // Declared after the dialog so that it is destroyed first: the filter holds a reference to the
    // box.
    std::optional<KeyHold> hold;
    if (box.unbidden) hold.emplace(dialog);
    // The callback refers to the local dialog, so it may be set only while this call is running;
    // it is cleared as soon as exec returns.
    if (end)
        end->onEnd = [&dialog] {
            // The click goes through the normal path, so exec returns and the answer below is Ok.
            // A box without an OK button is left open.
            if (QAbstractButton* ok = dialog.button(QMessageBox::Ok)) ok->click();
        };
    dialog.exec();
    if (end) end->onEnd = nullptr;

    // Escape counts as a click on the escape button set above, so it arrives here as Cancel or Ok.
    // With no clicked button the switch falls to the default.
    switch (dialog.standardButton(dialog.clickedButton())) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            break;
    }
    // Dismissed without a button (the window closed under it, say).
    return hasCancel(box.buttons)          ? Answer::Cancel
           : box.buttons == Buttons::YesNo ? Answer::No
                                           : Answer::Ok;
}

std::string QtPrompter::input(const std::string& prompt, const std::string& title,
                              const std::string& defaultText) {
    // A cancelled box and an accepted empty text look the same here; callers that must tell them
    // apart use ask.
    return ask(prompt, title, defaultText).value_or(std::string());
}

std::optional<std::string> QtPrompter::ask(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) {
    prepare();
    QInputDialog dialog(window_);
    dialog.setWindowTitle(displayTitle(title));
    dialog.setLabelText(displayText(prompt));
    // setLabelText creates the label, so this has to follow it. Plain text keeps a prompt
    // containing "<id@host>" from being read as markup.
    if (auto* label = dialog.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(QString::fromStdString(defaultText));
    dialog.setInputMode(QInputDialog::TextInput);
    // Cancel, Escape and closing the box all give nullopt, while OK on an empty field gives an
    // empty string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace velk::ui
