#include "core/text.h"

#include <algorithm>

namespace velk {

std::size_t charCount(const std::string& text) {
    // Continuation bytes of a UTF-8 sequence are 10xxxxxx.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // The bytes C3 A9 count once: only A9 masks to 0x80.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool holdsControl(const std::string& text) {
    // Without the cast, a signed char from 0x80 up would be negative and pass as a control.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // CR LF gives one space, LF CR two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string boxQuote(const std::string& value) {
    constexpr std::size_t kQuoted = 80;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
        if (chars++ == kQuoted) return value.substr(0, i) + "...";
    }
    return value;
}

std::string trimBlanks(const std::string& text) {
    std::size_t b = text.find_first_not_of(" \t");
    // Past this check, a last non-blank surely exists.
    if (b == std::string::npos) return "";
    std::size_t e = text.find_last_not_of(" \t");
    return text.substr(b, e - b + 1);
}

}  // namespace velk
