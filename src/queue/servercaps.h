#pragma once
// What each server of the client's capability listing offers, beyond the two hop lists: the
// words after its nickname ("mbox smtp relay frag"), kept with the listing and read when asked.
#include <optional>
#include <string>
#include <vector>

namespace velk {

// Beside velk.ini: the listing of the last Update Servers, so the next start knows it too.
inline constexpr const char* kServerListFile = "servers.ini";

// The capability words of `server` in `listing`, in the listing's order and in lower case;
// none when no line names it. The first line for a nickname counts.
std::optional<std::vector<std::string>> capabilitiesOf(const std::string& listing,
                                                       const std::string& server);

// Every server in `listing` whose words hold `word`, in the listing's order, each once.
std::vector<std::string> serversOffering(const std::string& listing, const std::string& word);

// What the Last Hop box tells of its choice: "frell: mbox smtp relay frag"; nothing for "Auto"
// or before a listing is known.
std::string capabilityLine(const std::optional<std::string>& listing, const std::string& server);

}  // namespace velk
