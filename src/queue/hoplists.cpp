#include "queue/hoplists.h"

#include <string_view>

#include "client/reading.h"

namespace velk {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `word` is in small letters.
bool holdsWord(std::string_view line, std::string_view word) {
    if (line.size() < word.size()) return false;
    for (std::size_t i = 0; i + word.size() <= line.size(); ++i) {
        std::size_t k = 0;
        while (k < word.size() && lower(line[i + k]) == word[k]) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

}  // namespace

HopLists buildHopLists(const std::string& listing) {
    HopLists lists;
    lists.lasthops.emplace_back(kAutoHop);
    lists.firsthops.emplace_back(kAutoHop);
    for (const std::string& line : lineReading(listing)) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        if (holdsWord(line, "smtp")) lists.lasthops.push_back(line.substr(0, colon));
        if (holdsWord(line, "relay")) lists.firsthops.push_back(line.substr(0, colon));
    }
    return lists;
}

}  // namespace velk
