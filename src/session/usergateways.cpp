/*
 * Checks the user's gateway domains line by line with domainFault. Loading replaces the shared
 * domain slots from the file, then shows one box for each unusable line and carries on. The
 * refusal check changes nothing: it stops at the first unusable line and hands its text back to
 * the caller.
 */
#include "session/usergateways.h"

#include "core/domainname.h"
#include "core/files.h"
#include "core/gateways.h"
#include "core/text.h"

namespace velk {

std::string gatewayFaultText(int entry, const std::string& fault) {
    return "The domain for gateway entry " + std::to_string(entry) + " " + fault;
}

void loadGateways(const std::string& progdir, Services& services) {
    const std::string path = progdir + kGatewayFile;
    // Without the file the domains in force stay as they are: the build's.
    if (!entryExists(path)) return;
    GatewayLines lines;
    std::string error;
    if (!readGatewayFile(path, lines, error)) {
        services.prompter.message({path + " could not be read.\r\n\r\n" + error +
                                       "\r\n\r\nThe built-in gateways are used.",
                                   "Configuration Alert", Buttons::Ok, Icon::Critical});
        return;
    }
    const auto builtIn = builtInGatewayDomains();
    // The slots are filled before the loop below, so the domains are already in force when the
    // first box appears. A file that cannot be read returns earlier and leaves the slots
    // untouched.
    gatewayDomainSlots() = domainsInForce(lines, builtIn);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // An empty line asks for the built-in gateway, so it is no fault.
        if (lines[n].empty()) continue;
        if (const auto fault = domainFault(lines[n])) {
            // Entries count from 1, indexes from 0: a fault in lines[2] is told as entry 3 and
            // names builtIn[2].
            const std::string entry = std::to_string(n + 1);
            services.prompter.message({gatewayFaultText(static_cast<int>(n + 1), *fault) +
                                           "\r\n\r\n" + path + " line " + entry + " holds \"" +
                                           boxQuote(lines[n]) + "\"; entry " + entry + " uses @" +
                                           builtIn[n] + " until it is set in Help | Config.",
                                       "Configuration Alert", Buttons::Ok, Icon::Critical});
        }
    }
}

std::optional<std::string> gatewayLinesRefusal(const GatewayLines& lines) {
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        if (const auto fault = domainFault(lines[n]))
            return gatewayFaultText(static_cast<int>(n + 1), *fault) +
                   "\r\n\r\nType what follows the \"@\" of the gateway's address, such as "
                   "mail2news.example.org, or leave the box empty for the built-in gateway.";
    }
    return std::nullopt;
}

}  // namespace velk
