/*
 * Joins the form's values into one argument string, which writeAndLaunch puts straight after the
 * client program.
 */
#include "send/sendcommand.h"

#include "client/commandline.h"
#include "core/text.h"

namespace velk {

std::string sendArguments(const SendCommand& c) {
    std::string args = " send -D no --subject=" + quoteArg(c.subject);
    if (charCount(c.from) > 1) args += " --from=" + quoteArg(c.from);
    if (!c.replySurbPath.empty())
        args += " -R " + argIfNeeded(c.replySurbPath);
    else
        args += " -t " + quoteArg(c.destaddr);
    args += " -i " + quoteArg(c.messageFile);
    // Goes in as it is: pathArg brings its own blank and quotes, and quoting it again would merge
    // option and value.
    args += c.pathArg;
    if (charCount(c.references) > 1) args += " --references=" + quoteArg(c.references);
    if (c.queueOnly) args += " --queue ";
    return args;
}

}  // namespace velk
