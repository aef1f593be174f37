#pragma once
// Small text helpers. Text inside Velk is UTF-8; the length tests count characters.
#include <cstddef>
#include <string>

namespace velk {

std::size_t charCount(const std::string& text);

// A line break (CR LF, CR or LF) becomes one blank: the text of a single-line value.
std::string oneLine(const std::string& text);

// Holds a character below a blank, or DEL.
bool holdsControl(const std::string& text);

// A value as a box quotes it: its first 80 characters, and "..." after them when there are
// more, so that a megabyte line cannot make a box larger than the screen.
std::string boxQuote(const std::string& value);

// Without the blanks and tabs around it.
std::string trimBlanks(const std::string& text);

// Length of the well-formed UTF-8 sequence at `at` and its code point; 0 when it is not one
// (cut short, overlong, a surrogate or beyond U+10FFFF).
inline std::size_t utf8At(const std::string& s, std::size_t at, char32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    std::size_t length;
    char32_t least;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

}  // namespace velk
