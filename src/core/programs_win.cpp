// Programs of the system folder.
#include <windows.h>

#include "core/files.h"
#include "core/programs.h"
#include "core/widen.h"

namespace velk {

std::string findProgram(const std::string& name, std::string* reason) {
    wchar_t folder[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (n > 0 && n < MAX_PATH && name.find_first_of("\\/:") == std::string::npos) {
        const std::string path = narrow(std::wstring(folder, n)) + "\\" + name;
        if (fileExists(path)) return path;
    }
    if (reason) *reason = systemMessage(ERROR_FILE_NOT_FOUND);
    return {};
}

}  // namespace velk
