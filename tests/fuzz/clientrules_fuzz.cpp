// The check of what the client refuses, over any values the boxes can hold: whatever it lets
// through keeps the client's rules, read here from the rules themselves.
#include <algorithm>
#include <cctype>

#include "client/path.h"
#include "core/numbers.h"
#include "fuzzcheck.h"
#include "send/clientrules.h"

using velk::fuzz::check;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: the two
// bytes C3 A9 count as one.
std::size_t chars(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Space to tilde only, so tabs and line ends fail as well; an empty string passes.
bool printableAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
    return true;
}

std::string lowered(std::string s) {
    // The cast matters: tolower is undefined for a negative char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// user@domain as the client parses it: one @, atoms of anything but ()<>@,;:\".[] joined by
// single dots.
bool mailbox(const std::string& s) {
    const std::size_t at = s.find('@');
    if (at == std::string::npos || s.find('@', at + 1) != std::string::npos) return false;
    if (s.find_first_of("()<>,;:\\\"[]") != std::string::npos) return false;
    // Both sides of the @ obey the same rule: a.b@c passes, while a..b@c, .a@c and @c do not. The
    // domain needs no dot.
    for (const std::string& name : {s.substr(0, at), s.substr(at + 1)})
        if (name.empty() || name.front() == '.' || name.back() == '.' ||
            name.find("..") != std::string::npos)
            return false;
    return true;
}

// The path elements a hop box adds: its text cut at commas.
std::vector<std::string> elements(const std::string& hop) {
    std::vector<std::string> out;
    // Empty pieces are kept so that the caller can object to them: "a,,b" gives a, an empty
    // element and b, and a trailing comma gives an empty last one.
    for (std::size_t start = 0;;) {
        const std::size_t end = hop.find(',', start);
        out.push_back(hop.substr(start, end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

}  // namespace

// The first byte supplies two flags and the rest, cut at NULs, the text fields. A refusal needs
// only a reason; values that are let through must pass each rule that applies to them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<std::string> parts =
        velk::fuzz::nulSeparated(velk::fuzz::asText(data + 1, size - 1));
    // Missing fields become empty and surplus ones are dropped, so the indexes below are always
    // valid.
    parts.resize(9);
    velk::ClientValues v;
    v.subject = parts[0];
    v.from = parts[1];
    v.references = parts[2];
    v.destination = parts[3];
    v.hopCount = parts[4];
    v.firstHop = parts[5];
    v.lastHop = parts[6];
    v.newsgroups = parts[7];
    v.typedNewsgroups = parts[8];
    // Bit 0 is this flag and bit 1 the next: a first byte of 3 sets both.
    v.destinationIsGateway = data[0] & 1;
    v.throughReplyBlock = data[0] & 2;

    const std::optional<std::string> refusal = velk::clientRefusal(v);
    if (refusal) {
        check(!refusal->empty(), "a refusal says why");
        return 0;
    }
    for (const std::string* header : {&v.subject, &v.from, &v.references}) {
        check(printableAscii(*header), "a header passed on is plain ASCII");
        check(chars(*header) <= velk::kMaxHeaderLength, "a header passed on is not too long");
    }
    check(v.from.find_first_of("\"[]:") == std::string::npos, "a From passed on has no \" [ ] :");
    check(printableAscii(v.destination) && v.destination.find(' ') == std::string::npos,
          "an address passed on is plain ASCII without blanks");
    if (!v.destination.empty()) {
        const std::string lower = lowered(v.destination);
        // Without a colon find gives npos and the type is the whole address, which is why type ==
        // lower below means that no type was written.
        const std::string type = lower.substr(0, lower.find(':'));
        check(lower != "drop", "drop in any case is not passed on with a message");
        if (type == "smtp")
            check(mailbox(v.destination.substr(5)), "an smtp: address passed on is a mailbox");
        else if (type == lower && lower != "test" && lower.rfind("0x", 0) != 0)
            check(mailbox(v.destination), "an address without a type passed on is a mailbox");
        // Six characters are the 0x and its four digits, so 0x12ab passes and 0x12a does not. The
        // digits are searched from index 2, past the x.
        if (lower.rfind("0x", 0) == 0 && lower.find('@') == std::string::npos)
            check(type.size() == 6 &&
                      type.find_first_not_of("0123456789abcdef", 2) == std::string::npos,
                  "a routing type passed on has four hexadecimal digits");
    }
    // Summed over both boxes, so one colon in each already breaks the limit for a forward path.
    std::size_t colons = 0;
    for (const std::string* hop : {&v.firstHop, &v.lastHop}) {
        // A box that names no server adds nothing to the path and is not held to these rules.
        if (!velk::namesServer(*hop)) continue;
        check(printableAscii(*hop) && hop->find(' ') == std::string::npos,
              "a server name passed on is plain ASCII without blanks");
        for (const std::string& e : elements(*hop))
            check(!e.empty() && e != "*", "no empty element and no bare * in a path passed on");
        colons += static_cast<std::size_t>(std::count(hop->begin(), hop->end(), ':'));
    }
    check(colons <= (v.throughReplyBlock ? 0u : 1u),
          "one : at most in a forward path passed on, none through a reply block");
    const long hops = velk::wholeNumber(velk::leadingNumber(v.hopCount));
    // Counts the boxes that name a server, not the elements inside them. Through a reply block one
    // hop is enough, unless both boxes name a server, when it takes two.
    const long named = velk::namesServer(v.firstHop) + velk::namesServer(v.lastHop);
    check(hops >= (v.throughReplyBlock ? 1 : 2) && hops >= named, "enough hops for the path");
    return 0;
}
