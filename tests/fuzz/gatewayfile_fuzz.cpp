// gateways.ini as anyone may have edited it: its lines written and read again stand still, and
// whatever they hold, the domains in force are ones the client takes.
#include "core/domainname.h"
#include "core/gatewayfile.h"
#include "fuzzcheck.h"

using velk::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const velk::GatewayLines lines = velk::gatewayLinesFromText(velk::fuzz::asText(data, size));
    const velk::GatewayLines again = velk::gatewayLinesFromText(velk::gatewayFileText(lines));
    check(again == lines, "lines read back");
    const auto builtIn =
        std::array<std::string, 4>{"a.invalid", "b.invalid", "c.invalid", "d.invalid"};
    for (const std::string& domain : velk::domainsInForce(lines, builtIn))
        check(!velk::domainFault(domain), "a domain in force the client would refuse");
    return 0;
}
