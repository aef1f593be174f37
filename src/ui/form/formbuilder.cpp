#include "ui/form/formbuilder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTextEdit>

#include "ui/form/entrylistmodel.h"
#include "ui/form/fonts.h"
#include "ui/form/layout.h"
#include "ui/form/onelinevalidator.h"
#include "ui/form/wrapbutton.h"

namespace velk::ui {
namespace {

const QColor kLightCyan(192, 255, 255);
const QColor kLightBlue(192, 192, 255);

// An editable list whose drop-down is made when it is first needed (Qt gives it the box's font
// then). QComboBox makes its drop-down whenever its font is set, which for the boxes with a font
// of their own is while they are built: a list view each at start-up that many sessions never
// open.
class ListBox : public QComboBox {
  public:
    using QComboBox::QComboBox;

  protected:
    void changeEvent(QEvent* event) override {
        // Before the edit box is in place nothing has been measured and the drop-down is not
        // made yet: only the widget itself has anything to redo.
        if (event->type() == QEvent::FontChange && !lineEdit()) {
            QWidget::changeEvent(event);
            return;
        }
        QComboBox::changeEvent(event);
    }
};

// A frame with its caption on its top line, leaving the inside to the children placed at their
// design offsets. Drawn here rather than by a style sheet: a sheet costs the start-up its
// parsing and a rule match for the frame and everything in it. It looks as the sheet drew it
// (a 1 pixel line in the palette's mid colour, corners of radius 2, the line 0.55 of a line
// height down, the caption 6 pixels in with 2 pixels either side).
class CaptionFrame : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent*) override {
        const QFontMetrics metrics = fontMetrics();
        // A trailing blank as the sheet measured it, so the caption sits where it did.
        const int width = metrics.size(Qt::TextShowMnemonic, title() + QLatin1Char(' ')).width();
        const QRect label(6, 0, width + 4, metrics.height());

        QPainter painter(this);
        painter.save();
        painter.setClipRegion(QRegion(rect()) - label);
        drawLine(painter, rect().adjusted(0, lineTop(), 0, 0), palette().color(QPalette::Mid));
        painter.restore();
        style()->drawItemText(&painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), title(), QPalette::WindowText);
    }

  private:
    // 0.55 of a line of the desktop's font, which is what the sheet measured its "em" in.
    static int lineTop() { return qRound(QFontMetrics(QApplication::font()).height() * 0.55); }

    // The 1 pixel line with corners of radius 2: straight pieces filled, each corner two arcs of
    // 45 degrees drawn with the piece on either side, bottom, right, left and top in that order.
    static void drawLine(QPainter& painter, const QRect& box, const QColor& colour) {
        const qreal x = box.x(), y = box.y(), w = box.width(), h = box.height();
        const QRectF topLeft(x + 0.5, y + 0.5, 3, 3), topRight(x + w - 3.5, y + 0.5, 3, 3),
            bottomLeft(x + 0.5, y + h - 3.5, 3, 3), bottomRight(x + w - 3.5, y + h - 3.5, 3, 3);
        const QPen pen(colour, 1);
        painter.setRenderHint(QPainter::Antialiasing);
        auto piece = [&](const QRectF& straight, const QRectF& arc1, int start1, int span1,
                         const QRectF& arc2, int start2, int span2) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRect(straight);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawArc(arc1, start1 * 16, span1 * 16);
            painter.drawArc(arc2, start2 * 16, span2 * 16);
        };
        piece(QRectF(x + 2, y + h - 1, w - 4, 1), bottomLeft, 225, 45, bottomRight, 315, -45);
        piece(QRectF(x + w - 1, y + 2, 1, h - 4), topRight, 45, -45, bottomRight, 315, 45);
        piece(QRectF(x, y + 2, 1, h - 4), topLeft, 135, 45, bottomLeft, 225, -45);
        piece(QRectF(x + 2, y, w - 4, 1), topLeft, 135, -45, topRight, 45, 45);
    }
};

QWidget* makeControl(const ControlDef& def, QWidget* parent, const QFont* font,
                     QCompleter* placeholder) {
    const QString caption = QString::fromLatin1(def.caption);
    switch (def.kind) {
        case ControlKind::Button:
            return new WrapButton(caption, parent);
        case ControlKind::PushCheck: {
            auto* button = new WrapButton(caption, parent);
            button->setCheckable(true);
            return button;
        }
        case ControlKind::Label:
            return new QLabel(caption, parent);
        case ControlKind::Combo: {
            auto* box = new ListBox(parent);
            // One copy of the entries, filled by the window, where the combo's own model would
            // make an item object for each.
            box->setModel(new EntryListModel(box));
            // The font first, so the edit box is made in it rather than made and then changed.
            if (font) box->setFont(*font);
            // No completion: its popup takes the next mouse click to close itself under X, so
            // a click on Subject after typing an address left the focus in To. The edit box
            // holds the placeholder while the combo takes it, so Qt builds none of its own.
            auto* edit = new QLineEdit(box);
            edit->setCompleter(placeholder);
            box->setLineEdit(edit);
            edit->setCompleter(nullptr);
            // The model owns the entries: typing Enter must not add to them behind its back.
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setMaxVisibleItems(20);
            box->setValidator(new OneLineValidator(box));
            return box;
        }
        case ControlKind::TextBox: {
            auto* edit = new QLineEdit(parent);
            edit->setValidator(new OneLineValidator(edit));
            return edit;
        }
        case ControlKind::Frame:
            return new CaptionFrame(caption, parent);
        case ControlKind::CheckBox:
            return new QCheckBox(caption, parent);
        case ControlKind::FileList: {
            auto* list = new QListWidget(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            // Measuring every name of a full SURB folder before the window shows costs as much
            // as the rest of the window; the list lays out the first few at once, the rest in
            // the moments after.
            list->setLayoutMode(QListView::Batched);
            list->setBatchSize(8);
            return list;
        }
        case ControlKind::RichText: {
            auto* editor = new QTextEdit(parent);
            editor->setAcceptRichText(false);
            editor->setLineWrapMode(QTextEdit::WidgetWidth);
            return editor;
        }
    }
    return nullptr;
}

void applyColours(QWidget* widget, ControlKind kind, Colours colours) {
    if (colours == Colours::Default) return;
    const QColor back = colours == Colours::LightCyan ? kLightCyan : kLightBlue;
    QPalette palette = widget->palette();
    if (kind == ControlKind::FileList) {
        palette.setColor(QPalette::Base, back);
    } else {
        // Buttons, check boxes among them, fill their background from the Button role; the
        // box itself stays white.
        palette.setColor(QPalette::Button, back);
        palette.setColor(QPalette::Window, back);
        palette.setColor(QPalette::Base, Qt::white);
        widget->setAutoFillBackground(true);
    }
    // Black on the light colours, as designed, whatever the desktop's text colour: a dark
    // palette's light text would vanish on them.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
    }
    widget->setPalette(palette);
}

QRect toPixels(const Twips& t, double dpiX, double dpiY) {
    return QRect(twipsToPixels(t.left, dpiX), twipsToPixels(t.top, dpiY),
                 twipsToPixels(t.width, dpiX), twipsToPixels(t.height, dpiY));
}

void buildMenus(QMainWindow& window, Form& form) {
    QMenu* menu = nullptr;
    QString current;
    for (const MenuEntryDef& entry : menuTable()) {
        const QString title = QString::fromLatin1(entry.menu);
        if (!menu || title != current) {
            menu = window.menuBar()->addMenu(title);
            current = title;
        }
        if (entry.kind == EntryKind::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setCheckable(entry.kind == EntryKind::CheckMark);
        form.actions.insert(action->objectName(), action);
    }
}

}  // namespace

Form buildForm(QMainWindow& window, double dpiX, double dpiY, double bodyPoints) {
    Form form;
    form.central = new QWidget(&window);
    form.central->setObjectName(QStringLiteral("central"));
    form.central->setFont(windowFont());
    window.setCentralWidget(form.central);
    // One for all the editable lists: each needs a completer only while it is being built.
    auto* placeholder = new QCompleter;

    for (const ControlDef& def : controlTable()) {
        QWidget* parent =
            *def.frame ? form.controls.value(QString::fromLatin1(def.frame)) : form.central;
        // The lists inside the frames take the window's font like every other control, set on
        // them before their edit box and drop-down are made, which would not inherit it.
        const bool inFrame = *def.frame && def.font == FontStyle::Default;
        const QFont font = fontFor(def.font, bodyPoints);
        const bool ownFont = inFrame || def.font != FontStyle::Default;
        QWidget* widget = makeControl(def, parent, ownFont ? &font : nullptr, placeholder);
        widget->setObjectName(QString::fromLatin1(def.name));
        if (ownFont && def.kind != ControlKind::Combo) widget->setFont(font);
        applyColours(widget, def.kind, def.colours);
        widget->setGeometry(toPixels(def.geometry, dpiX, dpiY));
        form.controls.insert(widget->objectName(), widget);
    }
    delete placeholder;
    buildMenus(window, form);
    return form;
}

}  // namespace velk::ui
