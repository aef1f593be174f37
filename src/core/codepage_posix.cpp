// On Linux the system's 8-bit text is UTF-8 already.
#include "core/codepage.h"

namespace velk {

bool toCodePage(const std::string& text, CodePage, std::string& bytes, std::string&) {
    bytes = text;
    return true;
}

std::string fromCodePage(std::string bytes, CodePage) { return bytes; }

}  // namespace velk
