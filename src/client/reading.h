#pragma once
// The two ways Velk reads a work file or captured output, over the file's whole text.
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// Whole lines. A line ends at CR, at CR LF, or at LF alone (the client and other Linux-made
// files end lines so); the line end is not part of the line. Text after the last line end
// is a last line; a text that ends in a line end has no empty line after it.
std::vector<std::string> lineReading(const std::string& text);

// The line that starts at `pos` (before the end of `text`) as a view into `text`, and where
// the next one starts (the end of `text` after the last line).
inline std::size_t lineAt(std::string_view text, std::size_t pos, std::string_view& line) {
    const std::size_t n = text.size();
    std::size_t e = pos;
    while (e < n && text[e] != '\r' && text[e] != '\n') ++e;
    line = text.substr(pos, e - pos);
    if (e == n) return n;
    return e + (text[e] == '\r' && e + 1 < n && text[e + 1] == '\n' ? 2 : 1);
}

// The lines of lineReading handed one at a time to `onLine`, for texts too long to copy
// line by line.
template <class OnLine>
void forEachLine(std::string_view text, OnLine&& onLine) {
    std::string_view line;
    for (std::size_t pos = 0; pos < text.size();) {
        pos = lineAt(text, pos, line);
        onLine(line);
    }
}

// Successive fields. A field ends at a comma or a line end (as above), which is dropped.
// Blanks before a field are skipped. A field that begins with a double quote runs to the next
// double quote, commas and line ends inside included, and both quotes are dropped; what
// follows the closing quote up to the next comma or line end is dropped too. A quote left
// open runs to the end of the text. An empty line gives an empty field; blanks alone at the
// end of the text give none.
std::vector<std::string> fieldReading(const std::string& text);

}  // namespace velk
