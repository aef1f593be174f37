// The desktop's programs on Windows: notepad, and MSINFO32 through the registry.
#include "core/desktop.h"

#include "core/programs.h"

namespace velk {

WindowStyle desktopStyle() { return WindowStyle::NormalFocus; }

// By its full path in the system folder: the editor runs in the Mixminion folder, and a
// notepad.exe put there is not the user's editor.
std::string textEditorProgram() { return findProgram("notepad.exe"); }

std::string textEditorMissingText() {
    return missingProgramText("notepad.exe", "the system folder",
                              "with Windows, as its optional feature Notepad");
}

std::string systemInfoProgram() { return {}; }

std::string systemInfoMissingText() { return {}; }

}  // namespace velk
