/*
 * Builds the client's command lines as text and runs none of them; the caller's path or folder
 * goes through a quoting helper first.
 */
#include "client/commands.h"

#include "client/batchquote.h"
#include "client/commandline.h"
#include "core/platform.h"

namespace velk {

std::vector<std::string> serverRefreshLines() {
    // Only the second line is redirected, so what the update prints stays out of the captured
    // listing.
    return {"mixminion update-servers", "mixminion list-servers -D no -F caps -r >>tempfile.tmp"};
}

std::vector<std::string> inspectQueueLines() { return {"mixminion inspect-queue >>tempfile.tmp"}; }

std::optional<std::vector<std::string>> inspectSurbLines(const std::string& path) {
    std::optional<std::string> word = batchQuote(path);
    if (!word) return std::nullopt;
    return std::vector<std::string>{"mixminion inspect-surbs " + *word + " >>tempfile.tmp"};
}

std::string decodeCommand(const std::string& mmdir) {
    // Both file names are relative, so they resolve in the folder the command runs in.
    return clientProgram(mmdir) + " decode -i tms1.txt -o velkout.txt";
}

}  // namespace velk
