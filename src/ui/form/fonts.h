#pragma once
// The window's fonts by the families it was designed with; systems without them, or with only
// a bitmap font of the name (Windows' MS Sans Serif), get the nearest scalable family installed.
#include <QFont>

#include "ui/form/layout.h"

namespace velk::ui {

// Call once before any widget is built (again after the installed fonts change).
void installFontSubstitutes();

// The font of a control of the layout table; `bodyPoints` serves FontStyle::Body, shown at
// shownBodyPoints() (core/settings.h).
QFont fontFor(FontStyle style, double bodyPoints);

// The window's default font, which every control without a font of its own uses.
QFont windowFont();

}  // namespace velk::ui
