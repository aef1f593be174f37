#pragma once
// Placing widgets by twips (1440 to the inch) at the screen's dots per inch.
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "ui/form/layout.h"

namespace velk::ui {

struct Dpi {
    double x = 96;
    double y = 96;
};

inline Dpi dpiOf(const QWidget* widget) {
    const QScreen* screen =
        widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

inline QRect twipsRect(const Twips& t, Dpi dpi) {
    return QRect(twipsToPixels(t.left, dpi.x), twipsToPixels(t.top, dpi.y),
                 twipsToPixels(t.width, dpi.x), twipsToPixels(t.height, dpi.y));
}

inline QSize twipsSize(int width, int height, Dpi dpi) {
    return QSize(twipsToPixels(width, dpi.x), twipsToPixels(height, dpi.y));
}

// Centres a top-level window of its final size on its screen.
inline void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    QRect frame(QPoint(), window.size());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace velk::ui
