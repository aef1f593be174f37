#include "ui/input/keyboard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QShortcut>
#include <QTextEdit>

#include "ui/form/formbuilder.h"
#include "ui/input/heldkeys.h"

namespace velk::ui {
namespace {

// Top to bottom, left to right: the address block beside the Reply button, then the hop and
// gateway frames down the left, the row of switches and SURB controls, the body and the
// bottom row.
constexpr const char* kTabOrder[] = {
    "cmdreplyclip",   "from_addr",     "cmdfrom",     "to_addr",
    "cmdto",          "newsgroup",     "cmdnewsadd",  "subject",
    "refer",          "cbofirsthop",   "cbolasthop",  "cbohopselect",
    "cbom2n",         "chkdebug",      "Chksig",      "chksurb",
    "surbfile",       "chkincsurb",    "includefile", "cmddelsurbfile",
    "cmdmakesurb",    "cmddecodesurb", "kill_temp",   "cmdupdateservers",
    "msg_body",       "resetform",     "cmdclrmsg",   "chkqueueonly",
    "chkclearonsend", "sendmsg",
};

struct AccessKey {
    const char* label;
    const char* caption;  // with "&" before the key
    const char* box;
};
constexpr AccessKey kAccessKeys[] = {{"Label3", "F&rom", "from_addr"},
                                     {"Label5", "&To:", "to_addr"},
                                     {"Label1", "&NewsGroup", "newsgroup"},
                                     {"Label2", "&Subject", "subject"},
                                     {"Label4", "R&eferences", "refer"}};

// The body is a text, so Tab types a tab there; Ctrl+Tab and Ctrl+Shift+Tab move on as Tab and
// Shift+Tab do elsewhere. Shift+Return would put a Unicode line separator into the message, which
// the editor shows as a new line but the client gets as one character of its own: it makes a new
// line as Return does.
class BodyKeys : public QObject {
  public:
    BodyKeys(QWidget* editor, QWidget* window) : QObject(editor), window_(window) {
        editor->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::InsertLineSeparator)) {
            QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ShiftModifier,
                            key->text(), key->isAutoRepeat(), static_cast<quint16>(key->count()));
            QCoreApplication::sendEvent(editor, &plain);
            return true;
        }
        if (!(key->modifiers() & Qt::ControlModifier)) return false;
        const bool back = key->key() == Qt::Key_Backtab;
        if (key->key() != Qt::Key_Tab && !back) return false;
        QKeyEvent plain(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(window_, &plain);
        return true;
    }

  private:
    QWidget* window_;
};

}  // namespace

void setUpKeyboard(QMainWindow& window, const Form& form) {
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        QWidget* w = form.controls.value(QString::fromLatin1(name));
        if (!w) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }

    for (const AccessKey& k : kAccessKeys) {
        auto* label = qobject_cast<QLabel*>(form.controls.value(QString::fromLatin1(k.label)));
        QWidget* box = form.controls.value(QString::fromLatin1(k.box));
        if (!label || !box) continue;
        label->setText(QString::fromLatin1(k.caption));
        label->setBuddy(box);
    }

    if (QWidget* body = form.controls.value(QStringLiteral("msg_body")))
        new BodyKeys(body, form.central);

    new HeldKeys(&window);
    if (auto* send = qobject_cast<QAbstractButton*>(form.controls.value(QStringLiteral("sendmsg"))))
        for (QKeySequence keys :
             {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
            auto* shortcut = new QShortcut(keys, &window);
            // A key held past the repeat delay would send the message once for each repeat.
            shortcut->setAutoRepeat(false);
            QObject::connect(shortcut, &QShortcut::activated, send, [send] {
                if (send->isEnabled()) send->click();
            });
        }

    for (const char* name : {"surbfile", "includefile"})
        if (auto* list = qobject_cast<QListWidget*>(form.controls.value(QString::fromLatin1(name))))
            updateTabStop(*list);

    if (QWidget* to = form.controls.value(QStringLiteral("to_addr"))) to->setFocus();
}

void updateTabStop(QListWidget& list) {
    list.setFocusPolicy(list.count() > 0 ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace velk::ui
