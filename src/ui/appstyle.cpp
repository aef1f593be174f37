#include "ui/appstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

namespace velk::ui {
namespace {

// The menu bar asks for its overflow arrow as it is made. The style reads that from an image
// file, and the first image read loads every image-format plugin on the system: a large part
// of the start-up for an arrow that shows only when the menus do not fit.
class VelkStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton) return chevron(false);
        if (icon == SP_ToolBarVerticalExtensionButton) return chevron(true);
        return QProxyStyle::standardIcon(icon, option, widget);
    }

  private:
    // Two small arrow heads, right-pointing, or down-pointing for a vertical bar.
    static QIcon chevron(bool down) {
        QPixmap pixmap(10, 10);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QApplication::palette().color(QPalette::ButtonText), 1.5));
        if (down) painter.translate(10, 0), painter.rotate(90);
        for (int x : {1, 5}) {
            const QPointF head[] = {{x + 0.5, 1.5}, {x + 3.5, 5.0}, {x + 0.5, 8.5}};
            painter.drawPolyline(head, 3);
        }
        painter.end();
        return QIcon(pixmap);
    }
};

}  // namespace

void installAppStyle() { QApplication::setStyle(new VelkStyle); }

}  // namespace velk::ui
