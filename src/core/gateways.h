#pragma once
// The four built-in mail-to-news gateways, set when Velk is built.
#include <array>
#include <string>

namespace velk {

inline const std::array<std::string, 4>& gatewayDomains() {
    static const std::array<std::string, 4> domains{VELK_GATEWAY1, VELK_GATEWAY2, VELK_GATEWAY3,
                                                    VELK_GATEWAY4};
    return domains;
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
