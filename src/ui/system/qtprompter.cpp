#include "ui/system/qtprompter.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

namespace velk::ui {
namespace {

// A box offering Yes and No only cannot be closed without an answer: neither reply may be
// assumed for the user.
class AnswerBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;
    bool closable = true;

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (closable)
            QMessageBox::closeEvent(event);
        else
            event->ignore();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!closable && event->key() == Qt::Key_Escape) {
            event->ignore();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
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

}  // namespace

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

Answer QtPrompter::awaitRun(const Box& box, RunSignal& end) {
    return end.ended ? Answer::Ok : show(box, &end);
}

Answer QtPrompter::show(const Box& box, RunSignal* end) {
    prepare();
    AnswerBox dialog(boxIcon(box.icon), displayTitle(box.title), displayText(box.text),
                     standardButtons(box.buttons), window_);
    // Texts carry addresses such as "<id@host>" that must never be taken for markup.
    dialog.setTextFormat(Qt::PlainText);
    // The first button is the default, as in the system's own boxes.
    dialog.setDefaultButton(box.buttons == Buttons::Ok || box.buttons == Buttons::OkCancel
                                ? QMessageBox::Ok
                                : QMessageBox::Yes);
    if (hasCancel(box.buttons)) {
        dialog.setEscapeButton(QMessageBox::Cancel);
    } else if (box.buttons == Buttons::Ok) {
        dialog.setEscapeButton(QMessageBox::Ok);
    } else {
        dialog.closable = false;
        dialog.setWindowFlag(Qt::WindowCloseButtonHint, false);
    }
    if (end)
        end->onEnd = [&dialog] {
            if (QAbstractButton* ok = dialog.button(QMessageBox::Ok)) ok->click();
        };
    dialog.exec();
    if (end) end->onEnd = nullptr;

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
    return ask(prompt, title, defaultText).value_or(std::string());
}

std::optional<std::string> QtPrompter::ask(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) {
    prepare();
    QInputDialog dialog(window_);
    dialog.setWindowTitle(displayTitle(title));
    dialog.setLabelText(displayText(prompt));
    if (auto* label = dialog.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(QString::fromStdString(defaultText));
    dialog.setInputMode(QInputDialog::TextInput);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace velk::ui
