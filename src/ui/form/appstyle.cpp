#include "ui/form/appstyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

namespace velk::ui {
namespace {

// Two small arrow heads, right-pointing, or down-pointing for a vertical bar, 10 pixels square.
QPixmap chevron(bool down) {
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
    return pixmap;
}

// The arrow is drawn when it is first shown, which is when the menus do not fit: drawing it as
// the menu bar is made brought the antialiased painter's code into every start-up. Until then
// the icon answers for its size alone, as an icon of the 10 pixel image would.
class ChevronEngine : public QIconEngine {
  public:
    explicit ChevronEngine(bool down) : down_(down) {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual = kSize;
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {kSize}; }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawn().pixmap(size, mode, state);
    }
    QIconEngine* clone() const override { return new ChevronEngine(down_); }
    QString key() const override { return QStringLiteral("VelkChevron"); }

  private:
    static constexpr QSize kSize{10, 10};
    const QIcon& drawn() {
        if (icon_.isNull()) icon_ = QIcon(chevron(down_));
        return icon_;
    }
    bool down_;
    QIcon icon_;
};

// The menu bar asks for its overflow arrow as it is made. The style reads that from an image
// file, and the first image read loads every image-format plugin on the system: a large part
// of the start-up for an arrow that shows only when the menus do not fit.
class VelkStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton) return QIcon(new ChevronEngine(false));
        if (icon == SP_ToolBarVerticalExtensionButton) return QIcon(new ChevronEngine(true));
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

void installAppStyle() { QApplication::setStyle(new VelkStyle); }

}  // namespace velk::ui
