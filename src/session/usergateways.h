#pragma once
// The gateway domains the user sets in the configuration dialog, kept in gateways.ini.
#include <optional>
#include <string>

#include "core/gatewayfile.h"
#include "core/services.h"

namespace velk {

// "The domain for gateway entry N " and what is wrong with it.
std::string gatewayFaultText(int entry, const std::string& fault);

// Start-up: the domains of gateways.ini go in force. An unreadable file or a line that is
// not a usable domain is reported; that entry keeps its built-in domain.
void loadGateways(const std::string& progdir, Services& services);

// The first line the client would refuse, as the box that names its entry; nothing when
// every line is empty or a usable domain.
std::optional<std::string> gatewayLinesRefusal(const GatewayLines& lines);

}  // namespace velk
