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

}  // namespace velk
