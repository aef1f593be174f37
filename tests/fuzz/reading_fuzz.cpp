// Line and field reading over any captured output or work file.
#include "client/reading.h"
#include "fuzzcheck.h"

using velk::fuzz::check;

namespace {

bool holdsLineEnd(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Every line end as LF, without a last one: what the lines give when joined with LF.
std::string withLfEnds(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += '\n';
        } else {
            out += text[i];
        }
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = velk::fuzz::asText(data, size);

    std::vector<std::string> lines = velk::lineReading(text);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        check(!holdsLineEnd(lines[i]), "a line holds no line end");
        if (i > 0) joined += '\n';
        joined += lines[i];
    }
    check(joined == withLfEnds(text), "the lines are the text between its line ends");

    std::size_t total = 0;
    for (const auto& field : velk::fieldReading(text)) total += field.size();
    check(total <= text.size(), "fields are parts of the text");

    // Plain values (no quote, comma or line end, not starting with a blank) joined by commas
    // come back one by one.
    std::vector<std::string> values;
    std::string plainLine;
    for (const auto& v : velk::fuzz::nulSeparated(text)) {
        if (v.empty() || v.front() == ' ' || v.find_first_of("\",\r\n") != std::string::npos)
            continue;
        if (!values.empty()) plainLine += ',';
        plainLine += v;
        values.push_back(v);
    }
    check(velk::fieldReading(plainLine) == values, "comma-joined plain values");
    return 0;
}
