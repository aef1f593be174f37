#pragma once
// Reading numbers out of text the way the settings file and the prompts need.
#include <cstdint>
#include <string>

namespace velk {

// The number a text begins with after leading blanks (0 when it begins with none):
// sign, digits, a decimal point and an exponent, stopping at the first character that
// cannot continue it.
double leadingNumber(const std::string& text);

// Rounded to the nearest whole number, halves to even.
long wholeNumber(double value);

// Clamped to the 16-bit range the window's counters hold.
int16_t toInt16(long value);

}  // namespace velk
