/*
 * Checks a mail domain character by character first, then by the shape of the whole name.
 * domainFault returns at the first fault, so the order of the tests decides which message the user
 * reads. It shares atomChar with isAtom.
 */
#include "core/domainname.h"

#include <algorithm>
#include <string_view>

namespace velk {
namespace {

constexpr std::string_view kSpecials = "()<>@,;:\\\".[]";
// The longest name the domain name system holds.
constexpr std::size_t kMaxDomainLength = 253;

bool printableAscii(char c) { return c > ' ' && c < 127; }

bool atomChar(char c) { return printableAscii(c) && kSpecials.find(c) == std::string_view::npos; }

}  // namespace

bool isAtom(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), atomChar);
}

std::optional<std::string> domainFault(const std::string& domain) {
    if (domain.empty()) return "is empty.";
    for (char c : domain) {
        const auto code = static_cast<unsigned char>(c);
        if (c == ' ' || c == '\t') return "holds a blank.";
        if (code < 32 || code >= 127) return "holds a character outside printable ASCII.";
        if (c == '@') return "holds \"@\": type only what follows the \"@\".";
        // kSpecials holds the dot, so atomChar refuses it; here it passes, and its position is
        // judged below.
        if (c != '.' && !atomChar(c))
            return std::string("holds \"") + c + "\", which no address may hold.";
    }
    if (domain.find('.') == std::string::npos) return "has no dot.";
    if (domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string::npos)
        return "has a dot at its start or end, or two dots together.";
    if (domain.find_first_not_of("0123456789.") == std::string::npos)
        return "is an IP address, which the client refuses.";
    if (domain.size() > kMaxDomainLength) return "is longer than 253 characters.";
    return std::nullopt;
}

}  // namespace velk
