#include "send/clientrules.h"

#include <cctype>
#include <vector>

#include "client/path.h"
#include "core/numbers.h"

namespace velk {
namespace {

using Refusal = std::optional<std::string>;

const char* const kAsciiOnly =
    "The client accepts only plain ASCII letters, digits and punctuation.";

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

bool isHex(const std::string& text) {
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string notAForm(const std::string& box, const std::string& address) {
    return box + " \"" + address +
           "\" is not in a form the client accepts: user@domain, smtp:user@domain, mbox:name or "
           "mbox:name@server.";
}

// mbox:name or mbox:name@server.
bool isMbox(const std::string& rest) {
    const std::size_t at = rest.find('@');
    if (at == std::string::npos) return !rest.empty();
    return at > 0 && at + 1 < rest.size() && rest.find('@', at + 1) == std::string::npos;
}

// user@domain: `offset` is the number of characters before it in the whole address.
Refusal mailboxRefusal(const std::string& box, const std::string& address,
                       const std::string& mailbox, std::size_t offset) {
    const std::size_t at = mailbox.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 == mailbox.size())
        return notAForm(box, address);
    const std::string domain = mailbox.substr(at + 1);
    if (isIpAddress(domain)) {
        const std::size_t before = characters(address.substr(0, offset)).size() +
                                   characters(mailbox.substr(0, at + 1)).size();
        const Char first{domain.substr(0, 1), before + 1};
        return holds(box, first, "The client takes no IP address after the @, only a host name.");
    }
    return std::nullopt;
}

Refusal addressRefusal(const std::string& box, const std::string& address) {
    for (const Char& c : characters(address)) {
        if (c.bytes == " ") return holds(box, c, "The client accepts no blank in an address.");
        if (!printableAscii(c)) return holds(box, c, kAsciiOnly);
    }
    if (address == "test") return std::nullopt;
    if (address == "drop")
        return box + " \"drop\" only sends a dummy packet; the client takes no message for it.";
    if (address.rfind("smtp:", 0) == 0) return mailboxRefusal(box, address, address.substr(5), 5);
    if (address.rfind("mbox:", 0) == 0)
        return isMbox(address.substr(5)) ? Refusal{} : notAForm(box, address);
    if (address.rfind("0x", 0) == 0) {
        const std::size_t colon = address.find(':');
        const std::string type =
            address.substr(2, colon == std::string::npos ? std::string::npos : colon - 2);
        return isHex(type) ? Refusal{} : notAForm(box, address);
    }
    // Anything else before a colon is a delivery type the client does not know.
    if (address.find(':') != std::string::npos) return notAForm(box, address);
    return mailboxRefusal(box, address, address, 0);
}

Refusal hopNameRefusal(const std::string& box, const std::string& hop) {
    if (!namesServer(hop)) return std::nullopt;
    for (const Char& c : characters(hop)) {
        if (c.bytes == " ") return holds(box, c, "The client accepts no blank in a server name.");
        if (!printableAscii(c)) return holds(box, c, kAsciiOnly);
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
        const std::string box = v.destinationIsGateway ? "The gateway address" : "The To address";
        if (auto r = addressRefusal(box, v.destination)) return r;
    }
    if (auto r = hopNameRefusal("The First Hop", v.firstHop)) return r;
    if (auto r = hopNameRefusal("The Last Hop", v.lastHop)) return r;
    return hopCountRefusal(v);
}

}  // namespace velk
