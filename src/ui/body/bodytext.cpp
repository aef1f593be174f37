#include "ui/body/bodytext.h"

#include <cstdint>
#include <cstring>

#include "core/text.h"

namespace velk::ui {
namespace {

// Byte b stands in the editor as U+F700 + b; a character of this range in the body is itself
// kept as its bytes.
constexpr char16_t kByteBase = 0xF700;
constexpr char32_t kParagraph = 0x2029;

bool inByteRange(char32_t c) { return c >= kByteBase && c <= kByteBase + 0xFF; }

// Characters the document would not give back as they went in: control characters but the
// tab (CR and LF start paragraphs, NUL and the rest are not kept by every part of it), the
// paragraph separator, the two the document uses to mark frames, and the stand-ins themselves.
bool mustStandIn(char32_t c) {
    return (c < 0x20 && c != '\t') || c == 0x7F || c == kParagraph || c == 0xFDD0 || c == 0xFDD1 ||
           inByteRange(c);
}

// Whether the eight bytes at `p` are all printable ASCII (0x20 to 0x7E), tested at once: a byte
// of 0x80 or more has its top bit set, one below 0x20 sets it when 0x20 is taken away, 0x7F when
// 1 is added. A borrow or carry only ever spreads from a byte that fails already.
bool eightPlain(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    constexpr std::uint64_t ones = 0x0101010101010101, tops = 0x8080808080808080;
    return ((x | (x - 0x20 * ones) | (x + ones)) & tops) == 0;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

QString bodyForEditor(const std::string& bytes) {
    // Never longer in UTF-16 units than in bytes: fill a buffer of that size, then cut it.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        // Most of a message is plain: eight of those characters in one step.
        while (i + 8 <= n && eightPlain(bytes.data() + i)) {
            for (std::size_t k = 0; k < 8; ++k) out[k] = static_cast<unsigned char>(bytes[i + k]);
            out += 8;
            i += 8;
        }
        if (i == n) break;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead >= 0x20 && lead < 0x7F) {
            *out++ = lead;
            ++i;
            continue;
        }
        if (lead == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
            *out++ = u'\n';
            i += 2;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = utf8At(bytes, i, c);
        if (length == 0 || mustStandIn(c)) {
            for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k)
                *out++ = kByteBase + static_cast<unsigned char>(bytes[i + k]);
            i += std::max<std::size_t>(length, 1);
        } else if (c < 0x10000) {
            *out++ = static_cast<char16_t>(c);
            i += length;
        } else {
            *out++ = static_cast<char16_t>(0xD7C0 + (c >> 10));
            *out++ = static_cast<char16_t>(0xDC00 | (c & 0x3FF));
            i += length;
        }
    }
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return text;
}

std::string bodyFromEditor(const QString& raw) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(raw.size()) + raw.size() / 16);
    const char16_t* p = reinterpret_cast<const char16_t*>(raw.constData());
    const char16_t* end = p + raw.size();
    for (; p < end; ++p) {
        const char32_t unit = *p;
        if (unit < 0x80) {
            bytes += static_cast<char>(unit);
        } else if (unit == kParagraph) {
            bytes += "\r\n";
        } else if (inByteRange(unit)) {
            bytes += static_cast<char>(unit - kByteBase);
        } else if (unit >= 0xD800 && unit <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 &&
                   p[1] <= 0xDFFF) {
            appendUtf8(bytes, 0x10000 + ((unit - 0xD800) << 10) + (p[1] - 0xDC00));
            ++p;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(bytes, 0xFFFD);  // half a pair, which no keyboard or paste should give
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

bool wrapsAnywhere(const QString& text) {
    // Words up to this long fit a line of any editor, or cost a few lines' looking; squared
    // lengths of the longer ones adding up to 2^31 (one word of 46,000 characters) lay out
    // in about a tenth of a second.
    constexpr std::uint64_t kFits = 1000, kBudget = std::uint64_t{1} << 31;
    std::uint64_t cost = 0, word = 0;
    const auto endWord = [&] {
        if (word > kFits) cost += word * word;
        word = 0;
        return cost > kBudget;
    };
    for (const QChar c : text) {
        // Only where a line surely may break; a non-breaking space, say, joins two words.
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t' || u == '\n' || u == kParagraph || u == 0x2028) {
            if (endWord()) return true;
        } else {
            ++word;
        }
    }
    return endWord();
}

}  // namespace velk::ui
