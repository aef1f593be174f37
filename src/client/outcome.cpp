/*
 * Cuts a client run's output into lines to decide whether the run failed and to pick out its last
 * lines. Both jobs walk the text through eachLine, whose views point into the caller's output, so
 * lastLines copies what it keeps. A line is judged by its log level first, then by its opening
 * words.
 */
#include "client/outcome.h"

#include <string_view>

namespace velk {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A log line reads "Mon DD HH:MM:SS.mmm +ZZZZ [LEVEL] message": the level is the bracketed
// word after the time, never a bracket inside the message.
std::string_view logLevel(std::string_view line) {
    const std::size_t open = line.find(" [");
    if (open == std::string_view::npos || open < 8) return {};
    const std::string_view stamp = line.substr(0, open);
    // The time of day and the zone end the stamp.
    const std::size_t zone = stamp.rfind(' ');
    // Something must follow the blank, which also keeps `zone + 2` within the stamp for the substr
    // below.
    if (zone == std::string_view::npos || zone + 1 >= stamp.size()) return {};
    const char sign = stamp[zone + 1];
    if ((sign != '+' && sign != '-') || stamp.find(':') == std::string_view::npos) return {};
    for (char c : stamp.substr(zone + 2))
        if (!isDigit(c)) return {};
    const std::size_t close = line.find(']', open + 2);
    if (close == std::string_view::npos) return {};
    // For "Jan 02 10:11:12.345 +0000 [ERROR] x", `open` is 25 and `close` is 32, so five
    // characters from 27 give "ERROR".
    return line.substr(open + 2, close - open - 2);
}

std::string_view trimmedLeft(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

bool isErrorLine(std::string_view line) {
    const std::string_view level = logLevel(line);
    if (level == "ERROR" || level == "FATAL") return true;
    const std::string_view text = trimmedLeft(line);
    return startsWith(text, "ERROR:") || startsWith(text, "Traceback (most recent call last):") ||
           startsWith(text, "Usage: mixminion");
}

template <class Visit>
void eachLine(std::string_view output, Visit&& visit) {
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        visit(line);
        // Without this stop, `end + 1` would wrap to 0 on an unended last line and the loop would
        // never finish.
        if (end == std::string_view::npos) break;
        output.remove_prefix(end + 1);
    }
}

}  // namespace

bool runFailed(const ClientRun& run) {
    if (run.end == RunEnd::Killed || run.exitCode != 0) return true;
    bool failed = false;
    // Once one line is an error, the rest are still walked but no longer judged.
    eachLine(run.output, [&](std::string_view line) { failed = failed || isErrorLine(line); });
    return failed;
}

std::vector<std::string> lastLines(const std::string& output, std::size_t count) {
    std::vector<std::string> lines;
    eachLine(output, [&](std::string_view line) {
        if (trimmedLeft(line).empty()) return;
        lines.emplace_back(line);
    });
    // With 20 lines and a count of 15 the first 5 go; the size check keeps the subtraction from
    // reaching before the start.
    if (lines.size() > count) lines.erase(lines.begin(), lines.end() - count);
    return lines;
}

}  // namespace velk
