// The desktop's programs on Windows: notepad, and MSINFO32 through the registry.
#ifdef _WIN32

#include "core/desktop.h"

namespace velk {

std::string textEditorProgram() { return "notepad"; }

std::string systemInfoProgram() { return {}; }

}  // namespace velk

#endif
