#include "ui/form/fonthinting.h"

namespace velk::ui {

// The desktop's own setting, as every other program there draws its text.
QFont::HintingPreference windowHinting() { return QFont::PreferDefaultHinting; }

}  // namespace velk::ui
