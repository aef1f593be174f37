#include "surb/surbname.h"

#include <algorithm>
#include <cctype>

namespace velk {
namespace {

// Windows reads these as devices in any case, whatever extension follows; "¹²³" are digits to
// it too.
bool isDeviceName(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    // Blanks before the extension are dropped when Windows looks the name up.
    while (!base.empty() && base.back() == ' ') base.pop_back();
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" ||
        base == "CONOUT$")
        return true;
    if (base.rfind("COM", 0) != 0 && base.rfind("LPT", 0) != 0) return false;
    const std::string digit = base.substr(3);
    return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\xc2\xb9" ||
           digit == "\xc2\xb2" || digit == "\xc2\xb3";
}

bool holdsRefusedCharacter(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 ||
               std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    });
}

}  // namespace

std::string surbNameDeviceText(const std::string& name) {
    return name +
           " is a name Windows keeps for a device (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to "
           "LPT9), with or without an extension, so it cannot be a SURB file name.";
}

std::string surbNameRefusal(const std::string& name) {
    if (holdsRefusedCharacter(name)) return kSurbNameCharsText;
    if (isDeviceName(name)) return surbNameDeviceText(name);
    return {};
}

}  // namespace velk
