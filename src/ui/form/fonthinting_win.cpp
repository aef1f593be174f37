#include "ui/form/fonthinting.h"

namespace velk::ui {

// Full hinting draws through GDI, which under wine leaves out thin stems at the window's small
// sizes (the capital I of Liberation Sans, wine's stand-in, at 11 pixels: "nclude SURB") and
// draws some bold faces with their regular glyphs. Vertical hinting draws through DirectWrite,
// which shows them whole there and on Windows alike.
QFont::HintingPreference windowHinting() { return QFont::PreferVerticalHinting; }

}  // namespace velk::ui
