#include "ui/form/accessiblenames.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include "ui/form/formbuilder.h"

namespace velk::ui {
namespace {

struct SpokenName {
    const char* control;
    const char* name;
};

// The lists are named by the label beside them or the frame around them.
constexpr SpokenName kListBoxes[] = {
    {"from_addr", "From"},
    {"to_addr", "To"},
    {"newsgroup", "NewsGroup"},
    {"cbofirsthop", "First Hop Select"},
    {"cbolasthop", "Last Hop Select"},
    {"cbohopselect", "Number of Hops"},
    {"cbom2n", "Mail2News Gateway"},
};

// Three buttons are captioned "Add"; the SURB lists and the body have no caption.
constexpr SpokenName kOthers[] = {
    {"cmdfrom", "Add to the From list"},         {"cmdto", "Add to the To list"},
    {"cmdnewsadd", "Add to the NewsGroup list"}, {"surbfile", "SURB files to reply with"},
    {"includefile", "SURB files to include"},    {"msg_body", "Message body"},
};

// The main window's lists make their drop-down only when first needed, which a screen reader
// walking the window does at once: name it then, and spare everyone else the making.
class DropDownName : public QObject, public QAccessible::ActivationObserver {
  public:
    DropDownName(QComboBox& box, QString name) : QObject(&box), box_(box), name_(std::move(name)) {
        if (QAccessible::isActive() || box.findChild<QAbstractItemView*>())
            apply();
        else
            QAccessible::installActivationObserver(this);
    }
    ~DropDownName() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override {
        if (active) apply();
    }

  private:
    void apply() { box_.view()->setAccessibleName(name_); }

    QComboBox& box_;
    QString name_;
};

// A list box as Qt shows it to a screen reader (the drop-down and the edit field inside, able to
// open and close), but called by its accessible name, its text being its value.
class NamedListBox : public QAccessibleWidget {
  public:
    explicit NamedListBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    int childCount() const override { return box()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1) return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() && child->object() == box()->lineEdit()) return 1;
        if (child->object() && child->object() == dropDown()) return 0;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* edit = box()->lineEdit();
        if (!edit || !edit->isVisible()) return nullptr;
        if (!QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y)) return nullptr;
        return child(1);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->currentText();
        if (t == QAccessible::Name && box()->accessibleName().isEmpty())
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractItemView* view = dropDown();
        s.expandable = true;
        s.expanded = view && view->isVisible();
        s.collapsed = !s.expanded;
        s.editable = box()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (state().expanded)
            box()->hidePopup();
        else
            box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
    // The drop-down if it has been made; asking the box for its view would make it.
    QAbstractItemView* dropDown() const { return box()->findChild<QAbstractItemView*>(); }
};

QAccessibleInterface* listBoxInterface(const QString&, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    return box ? new NamedListBox(box) : nullptr;
}

}  // namespace

void installListBoxNames() {
    static const bool installed = (QAccessible::installFactory(&listBoxInterface), true);
    (void)installed;
}

void nameListBox(QComboBox& box, const QString& name) {
    box.setAccessibleName(name);
    if (QLineEdit* edit = box.lineEdit()) edit->setAccessibleName(name + QStringLiteral(" entry"));
    new DropDownName(box, name + QStringLiteral(" list"));
}

void nameMainWindowControls(const Form& form) {
    for (const SpokenName& s : kListBoxes)
        if (auto* box =
                qobject_cast<QComboBox*>(form.controls.value(QString::fromLatin1(s.control))))
            nameListBox(*box, QString::fromLatin1(s.name));
    for (const SpokenName& s : kOthers)
        if (QWidget* control = form.controls.value(QString::fromLatin1(s.control)))
            control->setAccessibleName(QString::fromLatin1(s.name));
}

}  // namespace velk::ui
