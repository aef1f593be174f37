/*
 * Turns text into numbers and back through from_chars and to_chars, which ignore the locale, so
 * the decimal point stays a dot. One parser takes the number at the front of a text and falls back
 * to 0, the other wants the whole reply to be a number; both end in the same strict span check.
 * The integer conversions clamp instead of wrapping.
 */
#include "core/numbers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/text.h"

namespace velk {
namespace {

// from_chars over the whole span, which takes no leading "+"; nothing unless all of it is a
// finite number.
std::optional<double> spanNumber(const char* first, const char* last) {
    if (first != last && *first == '+') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

double leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    auto digits = [&] {
        std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i > from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool any = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        // digits() must stand first: after "1." a true `any` would skip the call and leave the 5
        // of "1.5" unread.
        any = digits() || any;
    }
    if (!any) return 0;
    std::size_t mantissaEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An "e" without digits is not an exponent: "5e+" goes back to "5", since the span check
        // would refuse the longer text and give 0.
        if (!digits()) i = mantissaEnd;
    }
    return spanNumber(text.data() + start, text.data() + i).value_or(0);
}

std::optional<double> wholeReplyNumber(const std::string& reply) {
    const std::string text = trimBlanks(reply);
    // from_chars alone would also take "inf", "nan" and hexadecimal forms.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return std::nullopt;
    return spanNumber(text.data(), text.data() + text.size());
}

std::string decimalText(double value) {
    // Room for the largest double in fixed form (309 digits): a hand-edited 1e300 is not cut.
    std::array<char, 400> buf{};
    const auto [end, error] = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                            std::chars_format::fixed, 4);
    std::string digits(buf.data(), error == std::errc() ? end : buf.data());
    if (digits.find('.') != std::string::npos) {
        while (digits.back() == '0') digits.pop_back();
        // Zeros go first and stop at the point at the latest, so 2.5000 gives "2.5" and 100.0000
        // gives "100".
        if (digits.back() == '.') digits.pop_back();
    }
    return (value < 0 ? "-" : "") + digits;
}

std::string hexText(std::uint32_t value) {
    std::array<char, 8> buf{};
    const auto [end, error] = std::to_chars(buf.data(), buf.data() + buf.size(), value, 16);
    std::string digits(buf.data(), end);
    std::transform(digits.begin(), digits.end(), digits.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return digits;
}

// Pads on the left and never cuts: 7 at width 2 gives "07", 123 stays "123".
std::string zeroPadded(long value, std::size_t width) {
    std::array<char, 24> buf{};
    const auto [end, error] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    std::string digits(buf.data(), end);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

long wholeNumber(double value) {
    // Half the range, because the largest 64-bit long rounds up as a double and would no longer
    // fit when cast back.
    constexpr double kMax = static_cast<double>(std::numeric_limits<long>::max() / 2);
    // Written as a negation so that NaN, which fails every comparison, is caught here too and
    // never reaches lrint.
    if (!(value < kMax)) return static_cast<long>(kMax);
    if (!(value > -kMax)) return static_cast<long>(-kMax);
    return std::lrint(value);  // the default rounding mode is to nearest, halves to even
}

int16_t toInt16(long value) {
    if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(value);
}

}  // namespace velk
