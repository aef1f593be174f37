/*
 * Ties the resize rules to the live window through an event filter on the window and on its
 * central widget. Events of the window lead to holdMinimum, which keeps the outer size up to the
 * minimum; events of the central widget lead to placeControls, which moves the controls that
 * follow the edges. Both read the screen's dpi afresh on each call.
 */
#include "ui/form/windowresizer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <cmath>

#include "ui/form/resize.h"

namespace velk::ui {
namespace {

int pixelsToTwips(int pixels, double dpi) {
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi));
}

// Minimised is tested first because Qt can report a window as minimised and maximised at once.
// Full screen counts as maximised, so its size is left alone.
WindowState stateOf(const QWidget& window) {
    if (window.isMinimized()) return WindowState::Minimised;
    if (window.isMaximized() || window.isFullScreen()) return WindowState::Maximised;
    return WindowState::Normal;
}

}  // namespace

WindowResizer::WindowResizer(QMainWindow& window, const Form& form)
    : QObject(&window), window_(window), form_(form) {
    window.installEventFilter(this);
    form.central->installEventFilter(this);
    holdMinimum();
}

bool WindowResizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize ||
            event->type() == QEvent::WindowStateChange)
            holdMinimum();
    } else if (watched == form_.central) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) placeControls();
    }
    // False lets the event go on to the widget, which still has to handle it.
    return false;
}

void WindowResizer::holdMinimum() {
    const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    // The minimum is lifted here and set again by the state change that brings the window back to
    // normal.
    if (stateOf(window_) != WindowState::Normal) {
        // A maximised window keeps the size the screen gives it.
        window_.setMinimumSize(0, 0);
        return;
    }
    // Qt's sizes leave out the frame; before the window manager has framed the window the
    // frame counts as nothing, which only makes the minimum a little larger.
    const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
    const QSize minimum(twipsToPixels(kMinOuterSize.width, dpiX) - frame.width(),
                        twipsToPixels(kMinOuterSize.height, dpiY) - frame.height());
    // Raising the minimum can resize the window and re-enter this method through its Resize event;
    // the comparison skips setting it again.
    if (window_.minimumSize() != minimum) window_.setMinimumSize(minimum);

    // For a window manager that does not honour the minimum while dragging.
    const QSize outerPixels = window_.frameGeometry().size();
    const TwipSize outer{pixelsToTwips(outerPixels.width(), dpiX),
                         pixelsToTwips(outerPixels.height(), dpiY)};
    // Rounding can leave a window at its minimum just short in twips: at 120 dpi 7000 becomes 583
    // pixels, read back as 6996. The resize then asks for 583 again, which changes nothing, so the
    // calls do not go on repeating.
    const TwipSize held = heldOuterSize(WindowState::Normal, outer);
    if (held != outer)
        window_.resize(twipsToPixels(held.width, dpiX) - frame.width(),
                       twipsToPixels(held.height, dpiY) - frame.height());
}

void WindowResizer::placeControls() {
    if (window_.isMinimized()) return;
    const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    // The central widget's size leaves out the menu bar, matching the inner area placesFor
    // expects.
    const TwipSize inner{pixelsToTwips(form_.central->width(), dpiX),
                         pixelsToTwips(form_.central->height(), dpiY)};
    for (const Placed& placed : placesFor(inner)) {
        QWidget* control = form_.controls.value(QString::fromLatin1(placed.name));
        if (!control) continue;
        const Twips& t = placed.place;
        control->setGeometry(twipsToPixels(t.left, dpiX), twipsToPixels(t.top, dpiY),
                             twipsToPixels(t.width, dpiX), twipsToPixels(t.height, dpiY));
    }
}

}  // namespace velk::ui
