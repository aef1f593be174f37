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

// "Error while delivering packets; leaving 1/1 in queue": some packets wait for a flush.
bool isLeftInQueueLine(std::string_view line) {
    if (logLevel(line).empty()) return false;
    for (std::size_t at = line.find("leaving "); at != std::string_view::npos;
         at = line.find("leaving ", at + 1)) {
        std::string_view rest = line.substr(at + 8);
        auto digits = [&rest] {
            std::size_t n = 0;
            while (n < rest.size() && isDigit(rest[n])) ++n;
            rest.remove_prefix(n);
            return n > 0;
        };
        if (digits() && startsWith(rest, "/") && (rest.remove_prefix(1), digits()) &&
            startsWith(rest, " in queue"))
            return true;
    }
    return false;
}

// Cuts `text` to at most `size` bytes without splitting a UTF-8 letter.
void cutToLetter(std::string& text, std::size_t size) {
    if (text.size() <= size) return;
    std::size_t end = size;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

}  // namespace

OutputJudge::OutputJudge(LineText text) : text_(std::move(text)) {}

void OutputJudge::add(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // One more byte than is kept, so a cut line is cut between letters.
        if (line_.size() <= kKeptLineBytes)
            line_.append(piece.substr(0, kKeptLineBytes + 1 - line_.size()));
        if (end == std::string_view::npos) return;
        lineEnded();
        bytes.remove_prefix(end + 1);
    }
}

void OutputJudge::lineEnded() {
    std::string_view bytes = line_;
    if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
    std::optional<std::string> text = text_ ? text_(bytes) : std::string(bytes);
    line_.clear();
    if (!text) return;
    // Made text, a line may have grown.
    cutToLetter(*text, kKeptLineBytes);
    if (failureLine_.empty() && isErrorLine(*text)) failureLine_ = *text;
    leftInQueue_ = leftInQueue_ || isLeftInQueueLine(*text);
    if (trimmedLeft(*text).empty()) return;
    last_.push_back(std::move(*text));
    if (last_.size() > kShownLines) last_.pop_front();
}

ClientRun OutputJudge::end(RunEnd how, int exitCode) {
    if (!line_.empty()) lineEnded();
    ClientRun run{how, exitCode, {last_.begin(), last_.end()}, failureLine_, leftInQueue_};
    last_.clear();
    return run;
}

Outcome runOutcome(const ClientRun& run) {
    if (run.end != RunEnd::Exited || run.exitCode != 0 || !run.failureLine.empty())
        return Outcome::Failed;
    return run.leftInQueue ? Outcome::Queued : Outcome::Taken;
}

ClientRun judgedRun(RunEnd how, int exitCode, std::string_view output) {
    OutputJudge judge;
    judge.add(output);
    return judge.end(how, exitCode);
}

}  // namespace velk
