/*
 * Copies a text into separate strings, by line or by field. Lines come from the shared forEachLine
 * walk; fields need their own index scan, since a quoted one may cross line ends.
 */
#include "client/reading.h"

namespace velk {
namespace {

// Length of the line end at `i` (CR LF, CR or LF), 0 when there is none.
std::size_t lineEndAt(const std::string& text, std::size_t i) {
    if (i >= text.size()) return 0;
    if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    return text[i] == '\n' ? 1 : 0;
}

}  // namespace

std::vector<std::string> lineReading(const std::string& text) {
    std::vector<std::string> lines;
    forEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::vector<std::string> fieldReading(const std::string& text) {
    std::vector<std::string> fields;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        while (i < n && text[i] == ' ') ++i;
        if (i == n) break;
        std::string field;
        if (text[i] == '"') {
            std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                // Reading must stop here: `close + 1` would wrap to 0 and start the text over.
                fields.push_back(text.substr(i + 1));
                break;
            }
            field = text.substr(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && text[i] != ',' && lineEndAt(text, i) == 0) ++i;
        } else {
            std::size_t start = i;
            while (i < n && text[i] != ',' && lineEndAt(text, i) == 0) ++i;
            // Blanks before the comma stay in an unquoted field.
            field = text.substr(start, i - start);
        }
        fields.push_back(std::move(field));
        // Just one separator is passed, so "a,,b" gives an empty middle field, while "a," gives
        // only "a".
        if (i < n) i += text[i] == ',' ? 1 : lineEndAt(text, i);
    }
    return fields;
}

}  // namespace velk
