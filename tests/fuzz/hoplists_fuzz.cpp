// The first-hop and last-hop lists from any capability listing, against a plain reading of the
// same listing: the text before the first ":" of each line that names smtp or relay, in order.
#include <algorithm>

#include "client/reading.h"
#include "fuzzcheck.h"
#include "queue/hoplists.h"

using velk::fuzz::check;

namespace {

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string listing = velk::fuzz::asText(data, size);
    const velk::HopLists lists = velk::buildHopLists(listing);

    std::vector<std::string> last{velk::kAutoHop}, first{velk::kAutoHop};
    for (const std::string& line : velk::lineReading(listing)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string low = lowered(line);
        if (low.find("smtp") != std::string::npos) last.push_back(line.substr(0, colon));
        if (low.find("relay") != std::string::npos) first.push_back(line.substr(0, colon));
    }
    check(lists.lasthops == last, "last hops: the servers whose lines name smtp");
    check(lists.firsthops == first, "first hops: the servers whose lines name relay");
    return 0;
}
