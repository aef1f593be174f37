/*
 * Answers questions about a server listing by scanning its text anew on each call; nothing is
 * cached. One line walker splits a line at its first colon and hands the name and the words after
 * it to a callback, whose result says whether to stop. The lookup of one server stops at its first
 * match, the search by word reads to the end, and the display line is built on the lookup.
 */
#include "queue/servercaps.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>

namespace velk {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // A plain char may be negative, and tolower is undefined for such a value, hence the inner
    // cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(lower(word));
    return words;
}

// Calls `entry(nickname, words)` for each line with a ":", in order; a CR or an LF ends a line.
template <typename Entry>
void eachServer(const std::string& listing, const Entry& entry) {
    std::string_view rest(listing);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        const std::string_view line = rest.substr(0, end);
        // Drops the line end too. A last line without one has end equal to the size, so end + 1
        // must be capped.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // With no tab after the colon the count below is still huge, and substr cuts it at the
        // line's end.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // A status column (a TAB then "(ok)") is no capability.
        const std::string_view caps = line.substr(colon + 1, line.find('\t', colon) - colon - 1);
        if (entry(line.substr(0, colon), caps)) return;
    }
}

}  // namespace

std::optional<std::vector<std::string>> capabilitiesOf(const std::string& listing,
                                                       const std::string& server) {
    std::optional<std::vector<std::string>> found;
    eachServer(listing, [&](std::string_view name, std::string_view caps) {
        if (name != server) return false;
        found = wordsOf(caps);
        return true;
    });
    return found;
}

// `word` must come in lower case: the listing's words are lowered, `word` is not, and the
// comparison is exact.
std::vector<std::string> serversOffering(const std::string& listing, const std::string& word) {
    std::vector<std::string> servers;
    eachServer(listing, [&](std::string_view name, std::string_view caps) {
        const std::vector<std::string> words = wordsOf(caps);
        if (std::find(words.begin(), words.end(), word) != words.end() &&
            std::find(servers.begin(), servers.end(), name) == servers.end())
            servers.emplace_back(name);
        return false;
    });
    return servers;
}

std::string capabilityLine(const std::optional<std::string>& listing, const std::string& server) {
    if (!listing || server.empty() || server == "Auto") return {};
    const auto words = capabilitiesOf(*listing, server);
    // A listed server with no words passes this test and shows as its name and a colon.
    if (!words) return server + ": not in the last server list";
    std::string line = server + ":";
    for (const std::string& word : *words) line += " " + word;
    return line;
}

}  // namespace velk
