#pragma once
// The domain after "@" in an address, by the rules the client's address parser applies.
#include <optional>
#include <string>

namespace velk {

// An atom: one or more printable ASCII characters other than blank and ()<>@,;:\".[]
bool isAtom(const std::string& text);

// What keeps `domain` from being one the client takes (atoms joined by single dots, not an
// IP address) and from being a gateway's (at least one dot, at most 253 characters), in
// words that finish "It ..."; nothing when it is fine.
std::optional<std::string> domainFault(const std::string& domain);

}  // namespace velk
