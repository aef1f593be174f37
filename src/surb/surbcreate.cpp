/*
 * Asks for a file name, address, identity and count, shows a summary, and has the client generate
 * the reply blocks in a console window. The answers travel in one SurbRequest, while the hop count
 * and the finished arguments are kept in the model. Until the summary is confirmed, no file is
 * touched and nothing is started. The lists are reread last, once the user says the client is
 * done.
 */
#include "surb/surbcreate.h"

#include "client/commandline.h"
#include "client/path.h"
#include "client/runner.h"
#include "core/clientconfig.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "surb/surbfolder.h"
#include "surb/surbname.h"

namespace velk {
namespace {

// The one place that adds ".srb": the summary, the check before the launch and the client's
// arguments must all name the same file, "work" giving "work.srb".
std::string surbFile(const MainModel& model, const SurbRequest& request) {
    return surbPath(model, request.name + ".srb");
}

// An empty answer, which Cancel gives too, ends the questions.
bool askFor(Services& services, std::string& answer, const std::string& prompt, const char* title) {
    answer = services.prompter.input(prompt, title, "");
    return !answer.empty();
}

}  // namespace

std::string surbNamePrompt(const MainModel& model) {
    return "Enter the filename to store the SURB.  It can be found in " + surbFolder(model) + kSep;
}

// Reads model.hopcount, so the caller has to set that before showing the summary.
std::string surbSummaryText(const MainModel& model, const SurbRequest& request) {
    return "This surb will be stored in " + surbFile(model, request) + "\r\n" +
           "The Identity is: " + request.identity + "\r\n" +
           "It's destination address is:" + request.address + "\r\n" +
           "The path will be: " + model.hopcount + " Random hops, \r\n" + "There will be " +
           request.count + " Reply blocks generated.";
}

std::string surbLifetimeText(const MainModel& model) {
    return "Your SURBs will have a lifetime defined in the 'SURBLifetime' entry\r\n"
           "in the config file: " +
           clientConfigFile(model.mmdir) +
           "\r\n"
           "The Default value is 7 Days.";
}

// Starts with a blank because it is attached directly to the program's name. Values are quoted one
// by one, so an identity of "my nym" stays a single argument; a hop count of 6 gives the path
// "*6".
std::string generateSurbsArgs(const MainModel& model, const SurbRequest& request) {
    return " generate-surbs -D no -t " + argIfNeeded(request.address) + " -o " +
           argIfNeeded(surbFile(model, request)) + " -P " + quoteArg("*" + model.hopcount) +
           " --identity=" + quoteArg(request.identity) + " -n " + argIfNeeded(request.count);
}

void cmdmakesurbClick(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;
    // Fixed once here, so the summary and the arguments show the same number even though the
    // questions come in between.
    model.hopcount = hopCountText(model.cbohopselect.text);
    // Cleared up front, so a run that is cancelled or refused leaves no arguments from an earlier
    // one.
    model.pathargs.clear();

    SurbRequest request;
    if (!askFor(services, request.name, surbNamePrompt(model), kSurbNameTitle)) return;
    // An empty refusal means the name is accepted. A bad name ends the command before the other
    // three questions are asked.
    if (const std::string refusal = surbNameRefusal(request.name); !refusal.empty()) {
        services.prompter.message({refusal, kSurbNameTitle, Buttons::Ok, Icon::Critical});
        return;
    }
    // The chain stops at the first empty answer, so the questions after it are not shown.
    if (!askFor(services, request.address, kSurbAddressPrompt, kSurbAddressTitle) ||
        !askFor(services, request.identity, kSurbIdentityPrompt, kSurbIdentityTitle) ||
        !askFor(services, request.count, kSurbCountPrompt, kSurbCountTitle))
        return;

    if (services.prompter.message({surbSummaryText(model, request), kSurbSummaryTitle,
                                   Buttons::OkCancel, Icon::Information}) != Answer::Ok)
        return;
    // Only a reminder: its answer is not looked at, and the work goes on either way.
    if (!model.mnunoremind)
        services.prompter.message({surbLifetimeText(model), kSurbLifetimeTitle});

    // The client writes wherever the name leads, through a link or into another user's file
    // that all may write: such an entry goes first, itself only, or nothing is started.
    const std::string target = surbFile(model, request);
    std::string error;
    if (!removeUnlessOwnFile(target, error)) {
        services.prompter.message(
            {unremovableText(target, error), kProgramTitle, Buttons::Ok, Icon::Critical});
        return;
    }
    model.pathargs = generateSurbsArgs(model, request);
    // A console the user can type into: the client may ask for its keyring passphrase.
    if (!directLaunch(model, services, clientProgram(model.mmdir) + model.pathargs,
                      WindowStyle::NormalFocus, WorkFolder::Mmdir))
        return;
    // The reread must wait for this box; done right after the launch, it could run before the
    // client has written the new file.
    services.prompter.message({kConsoleWaitText, kWaitTitle});
    rereadSurbLists(model);
}

}  // namespace velk
