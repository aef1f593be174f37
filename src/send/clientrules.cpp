#include "send/clientrules.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "client/path.h"
#include "core/numbers.h"
#include "core/text.h"

namespace velk {
namespace {

using Refusal = std::optional<std::string>;

const char* const kAsciiOnly =
    "The client accepts only plain ASCII letters, digits and punctuation.";
// What an atom of a user or domain name never holds; dots only join atoms.
const char* const kSpecials = "()<>@,;:\\\"[]";

// One character of UTF-8 text with its 1-based position among the characters.
struct Char {
    std::string bytes;
    std::size_t position;
    unsigned char first() const { return static_cast<unsigned char>(bytes[0]); }
};

std::vector<Char> characters(const std::string& text) {
    std::vector<Char> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
            ++len;
        out.push_back({text.substr(i, len), out.size() + 1});
        i += len;
    }
    return out;
}

bool printableAscii(const Char& c) {
    return c.bytes.size() == 1 && c.first() >= 32 && c.first() <= 126;
}

// How the box shows a character: quoted, or named when it cannot be seen.
std::string shown(const Char& c) {
    if (c.bytes == " ") return "a blank";
    if (c.bytes == "\t") return "a tab";
    if (c.bytes == "\r" || c.bytes == "\n") return "a line break";
    if (c.bytes.size() == 1 && (c.first() < 32 || c.first() == 127)) return "a control character";
    return "\"" + c.bytes + "\"";
}

std::string holds(const std::string& box, const Char& c, const std::string& reason) {
    return box + " holds " + shown(c) + " at position " + std::to_string(c.position) + ". " +
           reason;
}

// The first character that is a blank or not plain ASCII, with why the client refuses it.
std::optional<std::pair<std::size_t, std::string>> unprintable(const std::vector<Char>& chars,
                                                               const std::string& blankReason) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].bytes == " ") return std::pair{i, blankReason};
        if (!printableAscii(chars[i])) return std::pair{i, std::string(kAsciiOnly)};
    }
    return std::nullopt;
}

// The index of a separator that leaves an empty part: one at either end, or right after another.
std::optional<std::size_t> emptyPart(const std::string& text, char separator) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == separator && (i == 0 || i + 1 == text.size() || text[i - 1] == separator))
            return i;
    return std::nullopt;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Subject, From and References: what the client's header check takes.
Refusal headerRefusal(const std::string& box, const std::string& value, bool isFrom) {
    const std::vector<Char> chars = characters(value);
    for (const Char& c : chars) {
        if (!printableAscii(c)) return holds(box, c, kAsciiOnly);
        if (isFrom && (c.bytes == "\"" || c.bytes == "[" || c.bytes == "]" || c.bytes == ":"))
            return holds(box, c, "The client accepts no \", [, ] or : in the From line.");
    }
    if (chars.size() > kMaxHeaderLength)
        return holds(
            box, chars[kMaxHeaderLength],
            "The client accepts at most " + std::to_string(kMaxHeaderLength) + " characters.");
    return std::nullopt;
}

// What the client refuses in an address: one character (its index among the address's
// characters) and why, or, with no index, the text that follows the box's name.
struct AddressFault {
    std::optional<std::size_t> at;
    std::string text;
};
using Fault = std::optional<AddressFault>;

Fault notAForm(const std::string& address) {
    return AddressFault{std::nullopt, " \"" + boxQuote(address) +
                                          "\" is not in a form the client accepts: user@domain, "
                                          "smtp:user@domain, mbox:name or mbox:name@server."};
}

bool isIpAddress(const std::string& domain) {
    if (!domain.empty() && domain[0] == '[') return true;  // an address literal
    bool digit = false;
    for (char c : domain) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (c != '.')
            return false;
    }
    return digit;
}

// A user or domain name, address[from, to): atoms joined by single dots. The address is plain
// ASCII here, so a byte's index is its character's.
Fault dotAtomFault(const std::string& address, std::size_t from, std::size_t to) {
    const std::string name = address.substr(from, to - from);
    const std::size_t badChar = name.find_first_of(kSpecials);
    const std::size_t dot = emptyPart(name, '.').value_or(std::string::npos);
    if (badChar == std::string::npos && dot == std::string::npos) return std::nullopt;
    if (badChar < dot)
        return AddressFault{from + badChar,
                            "The client accepts no ( ) < > @ , ; : \\ \" [ or ] in the user or "
                            "domain name of an address."};
    return AddressFault{from + dot,
                        "The client accepts a dot in an address only between two parts of a "
                        "name, never at either end or next to another dot."};
}

// user@domain from `from` on. The first @ divides them, but in a gateway address the last:
// the gateway's domain follows the newsgroups, which may hold an @ typed by the user.
Fault mailboxFault(const std::string& address, std::size_t from, bool gateway) {
    const std::size_t at = gateway ? address.rfind('@') : address.find('@', from);
    if (at == std::string::npos || at <= from || at + 1 == address.size()) return notAForm(address);
    if (isIpAddress(address.substr(at + 1)))
        return AddressFault{at + 1,
                            "The client takes no IP address after the @, only a host name."};
    if (Fault f = dotAtomFault(address, from, at)) return f;
    return dotAtomFault(address, at + 1, address.size());
}

// mbox:name or mbox:name@server; the server ends at the end.
bool isMbox(const std::string& rest) {
    const std::size_t at = rest.find('@');
    return !rest.empty() && at != 0 &&
           (at == std::string::npos || rest.find('@', at + 1) == std::string::npos);
}

// 0x and exactly four hexadecimal digits.
bool isRoutingType(const std::string& type) {
    return type.size() == 6 && type.rfind("0x", 0) == 0 &&
           std::all_of(type.begin() + 2, type.end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}

Fault addressFault(const std::string& address, bool gateway) {
    const std::vector<Char> chars = characters(address);
    if (auto u = unprintable(chars, "The client accepts no blank in an address."))
        return AddressFault{u->first, u->second};
    // Delivery types and the words drop and test are read in any case.
    const std::string lower = lowered(address);
    if (lower == "test") return std::nullopt;
    if (lower == "drop")
        return AddressFault{std::nullopt, " \"" + boxQuote(address) +
                                              "\" only sends a dummy packet; the client takes "
                                              "no message for it."};
    const std::size_t colon = address.find(':');
    const std::string type = lower.substr(0, colon);
    if (lower.rfind("0x", 0) == 0 && (colon != std::string::npos || isRoutingType(type) ||
                                      address.find('@') == std::string::npos)) {
        if (isRoutingType(type)) return std::nullopt;
        return AddressFault{std::nullopt, " \"" + boxQuote(address) +
                                              "\" is not in a form the client accepts: 0x and "
                                              "exactly four hexadecimal digits, then : and the "
                                              "routing information if any."};
    }
    if (colon == std::string::npos) return mailboxFault(address, 0, gateway);
    if (type == "smtp") return mailboxFault(address, colon + 1, gateway);
    if (type == "mbox") return isMbox(address.substr(colon + 1)) ? Fault{} : notAForm(address);
    if (type == "test") return std::nullopt;
    // Any other word before a colon is a delivery type the client does not know.
    return notAForm(address);
}

// The character of `typed` (the NewsGroup box) that became character `index` of the groups in
// the address: cleaning drops blanks and turns commas into one other character each.
std::optional<Char> typedCharacter(const std::string& typed, std::size_t index) {
    std::size_t seen = 0;
    for (const Char& c : characters(typed)) {
        if (c.bytes == " ") continue;
        if (seen++ == index) return c;
    }
    return std::nullopt;
}

Refusal destinationRefusal(const ClientValues& v) {
    const Fault fault = addressFault(v.destination, v.destinationIsGateway);
    if (!fault) return std::nullopt;
    const std::string box = v.destinationIsGateway ? "The gateway address" : "The To address";
    if (!fault->at) return box + fault->text;
    const std::vector<Char> chars = characters(v.destination);
    const std::size_t at = *fault->at;
    // A gateway address ends in the groups, then the gateway's own @domain.
    const std::size_t groupsEnd = v.destination.rfind('@');
    if (v.destinationIsGateway && !v.newsgroups.empty() && groupsEnd != std::string::npos &&
        groupsEnd >= v.newsgroups.size() &&
        v.destination.compare(groupsEnd - v.newsgroups.size(), v.newsgroups.size(), v.newsgroups) ==
            0) {
        const std::size_t first =
            characters(v.destination.substr(0, groupsEnd - v.newsgroups.size())).size();
        const std::size_t count = characters(v.newsgroups).size();
        if (at >= first && at < first + count)
            if (std::optional<Char> typed = typedCharacter(v.typedNewsgroups, at - first))
                return holds("The NewsGroup box", *typed, fault->text);
    }
    return holds(box, chars[at], fault->text);
}

// The client's parser takes mbox:name, but its path code then wants the path to end at the
// named mailbox's server, which only a fixed last hop gives.
Refusal mailboxServerRefusal(const ClientValues& v) {
    const std::string& address = v.destination;
    if (v.destinationIsGateway || lowered(address).rfind("mbox:", 0) != 0 ||
        address.find('@') != std::string::npos || namesServer(v.lastHop))
        return std::nullopt;
    return "The To address \"" + address +
           "\" names no server, and the Last Hop Select box is on Auto: the client delivers to a "
           "mailbox only through a fixed last hop. Choose the server in the Last Hop Select box, "
           "or write the address as " +
           address + "@server.";
}

Refusal hopNameRefusal(const std::string& box, const std::string& hop) {
    if (!namesServer(hop)) return std::nullopt;
    const std::vector<Char> chars = characters(hop);
    if (auto u = unprintable(chars, "The client accepts no blank in a server name."))
        return holds(box, chars[u->first], u->second);
    // Plain ASCII from here: a byte's index is its character's.
    if (auto comma = emptyPart(hop, ','))
        return holds(box, chars[*comma],
                     "The client takes no empty server name in a path: no comma at either end "
                     "and no two together.");
    for (std::size_t start = 0; start <= hop.size();) {
        const std::size_t end = std::min(hop.find(',', start), hop.size());
        if (hop.compare(start, end - start, "*") == 0)
            return holds(box, chars[start], "The client takes no * without a number after it.");
        start = end + 1;
    }
    return std::nullopt;
}

// One : in a forward path is the client's swap point; a second one, or any through a reply
// block, it refuses.
Refusal swapPointRefusal(const ClientValues& v) {
    std::size_t colons = 0;
    for (const auto& [box, hop] :
         {std::pair{"The First Hop", &v.firstHop}, std::pair{"The Last Hop", &v.lastHop}}) {
        if (!namesServer(*hop)) continue;
        for (std::size_t i = 0; i < hop->size(); ++i) {
            if ((*hop)[i] != ':') continue;
            const Char colon{":", i + 1};
            if (v.throughReplyBlock)
                return holds(box, colon, "The client takes no : in a path through a reply block.");
            if (++colons == 2)
                return holds(box, colon,
                             "The client takes at most one : in a path (its swap point).");
        }
    }
    return std::nullopt;
}

Refusal hopCountRefusal(const ClientValues& v) {
    const long hops = wholeNumber(leadingNumber(v.hopCount));
    const long least = v.throughReplyBlock ? 1 : 2;
    const long named = (namesServer(v.firstHop) ? 1 : 0) + (namesServer(v.lastHop) ? 1 : 0);
    const std::string count = "The Number of Hops is " + std::to_string(hops) + ". ";
    if (hops < least)
        return count + "The client sends a message over at least " + std::to_string(least) +
               (least == 1 ? " hop." : " hops.");
    if (hops < named)
        return count + "It must be at least " + std::to_string(named) +
               " for the First Hop and the Last Hop named.";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> clientRefusal(const ClientValues& v) {
    if (auto r = headerRefusal("The Subject", v.subject, false)) return r;
    if (auto r = headerRefusal("The From", v.from, true)) return r;
    if (auto r = headerRefusal("The References", v.references, false)) return r;
    if (!v.destination.empty()) {
        if (auto r = destinationRefusal(v)) return r;
        if (auto r = mailboxServerRefusal(v)) return r;
    }
    if (auto r = hopNameRefusal("The First Hop", v.firstHop)) return r;
    if (auto r = hopNameRefusal("The Last Hop", v.lastHop)) return r;
    if (auto r = swapPointRefusal(v)) return r;
    return hopCountRefusal(v);
}

}  // namespace velk
