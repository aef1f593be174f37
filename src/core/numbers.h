#pragma once
// Numbers in and out of text the way the settings file and the prompts need: always with a
// point and never grouped, whatever locale Qt took from the environment for the C library.
#include <cstdint>
#include <optional>
#include <string>

namespace velk {

// The number a text begins with after leading blanks (0 when it begins with none):
// sign, digits, a decimal point and an exponent, stopping at the first character that
// cannot continue it.
double leadingNumber(const std::string& text);

// A reply that is wholly a decimal number (blanks around it aside); nothing for anything else.
std::optional<double> wholeReplyNumber(const std::string& reply);

// Fixed point with at most four decimals, trailing zeros dropped: 8.25, 9, -720.
std::string decimalText(double value);

// Upper-case hexadecimal without leading zeros.
std::string hexText(std::uint32_t value);

// Decimal with leading zeros up to `width` digits.
std::string zeroPadded(long value, std::size_t width);

// Rounded to the nearest whole number, halves to even.
long wholeNumber(double value);

// Clamped to the 16-bit range the window's counters hold.
int16_t toInt16(long value);

}  // namespace velk
