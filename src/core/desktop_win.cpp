// The desktop's programs on Windows: notepad, and MSINFO32 through the registry.
#include <windows.h>

#include "core/desktop.h"
#include "core/widen.h"

namespace velk {

WindowStyle desktopStyle() { return WindowStyle::NormalFocus; }

// By its full path in the system folder: the editor runs in the Mixminion folder, where the
// launcher looks for a bare name first, and a notepad.exe put there is not the user's editor.
std::string textEditorProgram() {
    wchar_t folder[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return "notepad";
    return narrow(std::wstring(folder, n)) + "\\notepad.exe";
}

std::string systemInfoProgram() { return {}; }

}  // namespace velk
