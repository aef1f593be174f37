#include "ui/form/placement.h"

#include <algorithm>

namespace velk::ui {

Placement placeWindow(const QRect& available, const QSize& size, const QMargins& frame) {
    const QSize wanted = size.grownBy(frame);
    const QSize outer = wanted.boundedTo(available.size());
    const QPoint topLeft(available.left() + (available.width() - outer.width()) / 2,
                         available.top() + (available.height() - outer.height()) / 2);
    Placement p;
    p.geometry = QRect(topLeft, outer).marginsRemoved(frame);
    // Smaller than designed, the window is best used at the whole screen; the normal geometry
    // above is what it returns to.
    p.maximised = outer != wanted;
    return p;
}

}  // namespace velk::ui
