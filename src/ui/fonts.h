#pragma once
// The window's fonts by the families it was designed with; systems without them get the
// nearest installed family through Qt's substitution table.
#include <QFont>

#include "ui/layout.h"

namespace velk::ui {

// Call once before any widget is built.
void installFontSubstitutes();

// The font of a control of the layout table; `bodyPoints` serves FontStyle::Body.
QFont fontFor(FontStyle style, double bodyPoints);

// The window's default font, which every control without a font of its own uses.
QFont windowFont();

}  // namespace velk::ui
