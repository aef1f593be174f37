// The check of what the client refuses, over any values the boxes can hold: whatever it lets
// through keeps the client's rules, read here from the rules themselves.
#include "client/path.h"
#include "core/numbers.h"
#include "fuzzcheck.h"
#include "send/clientrules.h"

using velk::fuzz::check;

namespace {

std::size_t chars(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

bool printableAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<std::string> parts =
        velk::fuzz::nulSeparated(velk::fuzz::asText(data + 1, size - 1));
    parts.resize(7);
    velk::ClientValues v;
    v.subject = parts[0];
    v.from = parts[1];
    v.references = parts[2];
    v.destination = parts[3];
    v.hopCount = parts[4];
    v.firstHop = parts[5];
    v.lastHop = parts[6];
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
    for (const std::string* hop : {&v.firstHop, &v.lastHop})
        if (velk::namesServer(*hop))
            check(printableAscii(*hop) && hop->find(' ') == std::string::npos,
                  "a server name passed on is plain ASCII without blanks");
    const long hops = velk::wholeNumber(velk::leadingNumber(v.hopCount));
    const long named = velk::namesServer(v.firstHop) + velk::namesServer(v.lastHop);
    check(hops >= (v.throughReplyBlock ? 1 : 2) && hops >= named, "enough hops for the path");
    return 0;
}
