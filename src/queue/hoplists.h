#pragma once
// The first-hop and last-hop choices, built from the client's capability listing.
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kAutoHop = "Auto";

struct HopLists {
    std::vector<std::string> lasthops;   // "Auto", then every server whose line names smtp
    std::vector<std::string> firsthops;  // "Auto", then every server whose line names relay
};

// One entry per matching line, in listing order, duplicates kept: the text before the line's
// first ":". The word may stand anywhere in the line, in any case. A line without ":" names
// no server and is skipped.
HopLists buildHopLists(const std::string& listing);

}  // namespace velk
