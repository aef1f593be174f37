#pragma once
// The four built-in mail-to-news gateways, set when Velk is built.
#include <array>
#include <string>

namespace velk {

// The domains the build was made with: an entry the user leaves empty uses its own.
inline std::array<std::string, 4> builtInGatewayDomains() {
    return {VELK_GATEWAY1, VELK_GATEWAY2, VELK_GATEWAY3, VELK_GATEWAY4};
}

// The domains in force: the build's until start-up puts those of gateways.ini in their place;
// tests of the news path put real-looking domains there.
inline std::array<std::string, 4>& gatewayDomainSlots() {
    static std::array<std::string, 4> domains = builtInGatewayDomains();
    return domains;
}

inline const std::array<std::string, 4>& gatewayDomains() { return gatewayDomainSlots(); }

// A build made without real domains offers placeholders under the reserved ".invalid"
// domain, which no mail can ever reach.
inline bool placeholderGateway(int n) {
    const std::string& domain = gatewayDomains().at(n - 1);
    const std::string reserved = ".invalid";
    return domain == reserved.substr(1) ||
           (domain.size() >= reserved.size() &&
            domain.compare(domain.size() - reserved.size(), reserved.size(), reserved) == 0);
}

// The list text of gateway entry 1 to 4: "@" and the domain.
inline std::string gatewayEntry(int n) { return "@" + gatewayDomains().at(n - 1); }

// 1 to 4 when `text` is exactly one of the list texts, 0 otherwise.
inline int gatewayNumber(const std::string& text) {
    for (int n = 1; n <= 4; ++n)
        if (text == gatewayEntry(n)) return n;
    return 0;
}

}  // namespace velk
