#pragma once
// gateways.ini beside velk.ini: the domains the user gave the four gateway entries, one a line.
// An empty line, or none, leaves that entry its built-in domain.
#include <array>
#include <string>

namespace velk {

inline constexpr const char* kGatewayFile = "gateways.ini";

using GatewayLines = std::array<std::string, 4>;

// The first four lines without the blanks around them; lines may end in CR LF, CR or LF.
GatewayLines gatewayLinesFromText(const std::string& text);

// Four lines, each ended by CR LF.
std::string gatewayFileText(const GatewayLines& lines);

// A missing file gives four empty lines. False with `error` when it cannot be read.
bool readGatewayFile(const std::string& path, GatewayLines& lines, std::string& error);

// In the system's code page, beside it first and renamed over it, like velk.ini.
bool writeGatewayFile(const std::string& path, const GatewayLines& lines, std::string& error);

// The domain each entry uses: the user's line when it is one, else the built-in one.
std::array<std::string, 4> domainsInForce(const GatewayLines& lines,
                                          const std::array<std::string, 4>& builtIn);

}  // namespace velk
