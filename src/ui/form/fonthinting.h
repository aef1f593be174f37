#pragma once
// How the window's text is fitted to the pixel grid, which differs by system.
#include <QFont>

namespace velk::ui {

QFont::HintingPreference windowHinting();

}  // namespace velk::ui
