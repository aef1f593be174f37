#pragma once
// Where the main window opens: centred in the screen's free area at its design size, or, on a
// screen too small for that (a laptop at 125 %, a scale factor of 2), at the largest size that
// fits and maximised, so that neither its title bar nor its menu bar is ever off the screen.
#include <QMargins>
#include <QRect>
#include <QSize>

namespace velk::ui {

struct Placement {
    QRect geometry;  // the window without its frame, as QWidget::setGeometry takes it
    bool maximised = false;
};

// `available`: the screen's area without panels; `size`: the window's inner size with its menu
// bar; `frame`: the window manager's frame around it (title bar on top).
Placement placeWindow(const QRect& available, const QSize& size, const QMargins& frame);

}  // namespace velk::ui
