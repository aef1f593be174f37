#include "queue/hoplists.h"

#include <string>
#include <string_view>

namespace velk {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the line holds "smtp" and "relay", in any case, found in one pass over it.
struct Words {
    bool smtp = false;
    bool relay = false;
};

bool matchesAt(std::string_view line, std::size_t i, std::string_view word) {
    if (line.size() - i < word.size()) return false;
    for (std::size_t k = 1; k < word.size(); ++k)
        if (lower(line[i + k]) != word[k]) return false;
    return true;
}

Words wordsIn(std::string_view line) {
    Words found;
    for (std::size_t i = 0; i < line.size() && !(found.smtp && found.relay); ++i) {
        const char c = lower(line[i]);
        if (c == 's' && !found.smtp)
            found.smtp = matchesAt(line, i, "smtp");
        else if (c == 'r' && !found.relay)
            found.relay = matchesAt(line, i, "relay");
    }
    return found;
}

}  // namespace

HopLists buildHopLists(const std::string& listing) {
    HopLists lists;
    lists.lasthops.emplace_back(kAutoHop);
    lists.firsthops.emplace_back(kAutoHop);
    // Lines as line reading gives them (CR, CR LF or LF ends one), looked at in place: a
    // listing has thousands of them.
    const std::string_view text(listing);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string_view line = text.substr(start, end - start);
        start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);

        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const Words words = wordsIn(line);
        if (words.smtp) lists.lasthops.emplace_back(line.substr(0, colon));
        if (words.relay) lists.firsthops.emplace_back(line.substr(0, colon));
    }
    return lists;
}

}  // namespace velk
