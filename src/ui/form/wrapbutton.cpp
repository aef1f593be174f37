#include "ui/form/wrapbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace velk::ui {

WrapButton::WrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    // Styles draw a pressed toggle barely darker than a raised one, and in a dark palette not
    // at all; the selection colours show it plainly in any palette.
    const bool pressedIn = isCheckable() && isChecked();
    if (pressedIn) option.palette.setColor(QPalette::Button, palette().color(QPalette::Highlight));
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (isDown() || isChecked()) {
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   pressedIn ? QPalette::HighlightedText : QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
}

}  // namespace velk::ui
