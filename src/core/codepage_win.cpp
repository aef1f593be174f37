// The ANSI and OEM code pages of Windows. No best fit: a look-alike swapped in silently could
// turn a character into a quote or a percent sign in a command's file.
#include <windows.h>

#include "core/codepage.h"
#include "core/widen.h"

namespace velk {
namespace {

UINT codePageOf(CodePage page) { return page == CodePage::Ansi ? ::GetACP() : ::GetOEMCP(); }

// True when every character of `text` has a place in `cp`.
bool fits(UINT cp, const wchar_t* text, int length, std::string* bytes) {
    BOOL usedDefault = FALSE;
    int n = ::WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, text, length, nullptr, 0, nullptr,
                                  &usedDefault);
    if (n <= 0 || usedDefault) return false;
    if (bytes) {
        bytes->assign(static_cast<std::size_t>(n), '\0');
        ::WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, text, length, bytes->data(), n, nullptr,
                              &usedDefault);
    }
    return true;
}

}  // namespace

bool toCodePage(const std::string& text, CodePage page, std::string& bytes, std::string& error) {
    const UINT cp = codePageOf(page);
    if (cp == CP_UTF8 || text.empty()) {
        bytes = text;
        return true;
    }
    const std::wstring wide = widen(text);
    if (fits(cp, wide.data(), static_cast<int>(wide.size()), &bytes)) return true;
    // Find the first character that has no place, a surrogate pair counting as one.
    for (std::size_t i = 0; i < wide.size();) {
        const bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size();
        const int length = pair ? 2 : 1;
        if (!fits(cp, wide.data() + i, length, nullptr)) {
            error = unrepresentableText(narrow(wide.substr(i, static_cast<std::size_t>(length))));
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    error = unrepresentableText(text);
    return false;
}

std::string fromCodePage(std::string bytes, CodePage page) {
    const UINT cp = codePageOf(page);
    if (cp == CP_UTF8 || bytes.empty()) return bytes;
    const int size = static_cast<int>(bytes.size());
    int n = ::MultiByteToWideChar(cp, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(cp, 0, bytes.data(), size, wide.data(), n);
    return narrow(wide);
}

}  // namespace velk
