#pragma once
// The application's widget style: the platform's own, with the few icons it would load from
// image files at start-up drawn instead.

namespace velk::ui {

// Call once, after the QApplication exists and before any widget is built.
void installAppStyle();

}  // namespace velk::ui
