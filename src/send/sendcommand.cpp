/*
 * Joins a SendCommand into the client's argument text; sending and counting share destination(),
 * so both address the message alike.
 */
#include "send/sendcommand.h"

#include "client/commandline.h"
#include "core/text.h"

namespace velk {
namespace {

// -R and the reply block, or -t and the destination.
std::string destination(const SendCommand& c) {
    // A reply block wins: destaddr is then left out, even when filled.
    if (!c.replySurbPath.empty()) return " -R " + argIfNeeded(c.replySurbPath);
    return " -t " + quoteArg(c.destaddr);
}

}  // namespace

std::string sendArguments(const SendCommand& c) {
    std::string args = " send -D no --subject=" + quoteArg(c.subject);
    // A lone "x" counts as unset and adds no --from.
    if (charCount(c.from) > 1) args += " --from=" + quoteArg(c.from);
    args += destination(c);
    args += " -i " + quoteArg(c.messageFile);
    // Already quoted and led by a blank; quoting again would fuse it into one argument.
    args += c.pathArg;
    if (charCount(c.references) > 1) args += " --references=" + quoteArg(c.references);
    if (c.queueOnly) args += " --queue ";
    return args;
}

std::string countArguments(const SendCommand& c) {
    return " count-packets -D no" + destination(c) + " -i " + quoteArg(c.messageFile) + c.pathArg;
}

}  // namespace velk
