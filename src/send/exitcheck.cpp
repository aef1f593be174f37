/*
 * Decides from the capability listing whether a message can leave through its exit server, and
 * words the refusal box when it cannot. Both refusal functions first turn the destination into a
 * delivery type, then work out a fixed exit server, if there is one. A fixed exit is judged by its
 * own capability words, while an automatic one passes as soon as one listed server qualifies. An
 * empty optional means no objection. The functions keep no state and call no client, so the answer
 * depends only on the arguments.
 */
#include "send/exitcheck.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "queue/hoplists.h"
#include "queue/servercaps.h"

namespace velk {
namespace {

std::string lower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string joined(const std::vector<std::string>& words, const char* between) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : between) + word;
    return out;
}

// At most ten names, so the box stays the size of a box.
std::string someOf(std::vector<std::string> names) {
    // Must be read before the resize, which would hide that names were dropped. Twelve names give
    // the first ten followed by ", ...".
    const bool more = names.size() > 10;
    if (more) names.resize(10);
    return joined(names, ", ") + (more ? ", ..." : "");
}

// The server that ends the path: the one an "mbox:name@server" names, else the chosen last hop;
// empty when the client picks it.
std::string exitServer(const std::string& lastHop, const std::string& destination) {
    const std::size_t at = destination.find('@');
    // An mbox server overrides the chosen last hop: "mbox:box@alpha" gives "alpha" whatever
    // lastHop says. Without an @ the last hop decides.
    if (deliveryType(destination) == "mbox" && at != std::string::npos)
        return destination.substr(at + 1);
    return lastHop == kAutoHop ? "" : lastHop;
}

std::string offers(const std::vector<std::string>& words) {
    return words.empty() ? "offers nothing" : "offers " + joined(words, " ");
}

}  // namespace

std::string deliveryType(const std::string& destination) {
    const std::string d = lower(destination);
    // Tested before the @ below, since "mbox:name@server" holds one too and would otherwise count
    // as smtp.
    if (d.rfind("mbox:", 0) == 0) return "mbox";
    if (d == "drop" || d == "test" || d.rfind("0x", 0) == 0) return "";
    return destination.find('@') != std::string::npos ? "smtp" : "";
}

std::optional<std::string> exitRefusal(const std::string& listing, const std::string& lastHop,
                                       const std::string& destination) {
    const std::string type = deliveryType(destination);
    if (type.empty()) return std::nullopt;
    const std::string exit = exitServer(lastHop, destination);

    const std::string needs = "The message is to be delivered by " + type;
    const std::vector<std::string> offering = serversOffering(listing, type);
    if (!exit.empty()) {
        const auto words = capabilitiesOf(listing, exit);
        // No words means the listing does not know the server, which is no ground to refuse. A
        // known server with an empty word list is refused, as offering nothing.
        if (!words || std::find(words->begin(), words->end(), type) != words->end())
            return std::nullopt;
        std::string text = needs + ", which the exit server " + exit + " does not offer (it " +
                           offers(*words) + ").";
        text += offering.empty()
                    ? "\r\n\r\nNo server of the last server list offers it."
                    : "\r\n\r\nServers of the last server list that do: " + someOf(offering) + ".";
        return text + "\r\n\r\nNothing was sent.";
    }
    // The client picks the exit here, so one server offering the type is enough.
    if (!offering.empty()) return std::nullopt;
    return needs +
           ", and no server of the last server list offers it.\r\n\r\nPress Update "
           "Servers for a newer list. Nothing was sent.";
}

std::optional<std::string> fragmentRefusal(const std::string& listing, const std::string& lastHop,
                                           const std::string& destination, int packets) {
    if (packets <= 1) return std::nullopt;
    const std::string type = deliveryType(destination);
    // The exit reassembles the message and then delivers it itself.
    std::vector<std::string> offering = serversOffering(listing, "frag");
    if (!type.empty()) {
        const std::vector<std::string> delivering = serversOffering(listing, type);
        // Keeps only servers with both abilities: if a and b reassemble while b and c deliver, b
        // alone remains. With no delivery type, reassembling is enough.
        std::erase_if(offering, [&](const std::string& name) {
            return std::find(delivering.begin(), delivering.end(), name) == delivering.end();
        });
    }
    const std::string needs = "The message needs " + std::to_string(packets) +
                              " packets, so it can only leave through an exit server that "
                              "reassembles fragments (frag)" +
                              (type.empty() ? "" : " and delivers by " + type);
    const std::string exit = exitServer(lastHop, destination);
    if (!exit.empty()) {
        const auto words = capabilitiesOf(listing, exit);
        // Only reassembly is tested for a fixed exit; whether it delivers the type is
        // exitRefusal's question.
        if (!words || std::find(words->begin(), words->end(), "frag") != words->end())
            return std::nullopt;
        std::string text = needs + "; the exit server " + exit + " does not reassemble them (it " +
                           offers(*words) + ").";
        // The servers suggested come from the narrowed list, so they also deliver the type needed.
        text += offering.empty()
                    ? "\r\n\r\nNo server of the last server list does. Press Update "
                      "Servers for a newer list."
                    : "\r\n\r\nServers of the last server list that do: " + someOf(offering) + ".";
        return text + "\r\n\r\nNothing was sent.";
    }
    if (!offering.empty()) return std::nullopt;
    return needs +
           ", and no server of the last server list does.\r\n\r\nPress Update Servers for a "
           "newer list. Nothing was sent.";
}

}  // namespace velk
