#include "core/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace velk {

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
        any = digits() || any;
    }
    if (!any) return 0;
    std::size_t mantissaEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) i = mantissaEnd;
    }
    double v = std::strtod(text.substr(start, i - start).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

long wholeNumber(double value) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<long>::max() / 2);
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
