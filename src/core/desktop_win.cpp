// The desktop's programs on Windows: notepad, and MSINFO32 through the registry.
#include "core/desktop.h"

namespace velk {

WindowStyle desktopStyle() { return WindowStyle::NormalFocus; }

std::string textEditorProgram() { return "notepad"; }

std::string systemInfoProgram() { return {}; }

}  // namespace velk
