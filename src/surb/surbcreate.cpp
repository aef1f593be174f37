#include "surb/surbcreate.h"

#include "client/commandline.h"
#include "client/outcome.h"
#include "client/path.h"
#include "client/runner.h"
#include "client/watchedrun.h"
#include "core/clientconfig.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "core/wipe.h"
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

void tell(Services& services, const std::string& text) {
    services.prompter.message({text, kProgramTitle, Buttons::Ok, Icon::Critical});
}

// Takes away a file that holds no reply blocks of the user's (one Velk made for a run), without a
// word: the user asked for a SURB, not for it.
void removeMade(Services& services, const std::string& target) {
    overwriteAndDelete(target, passTable(services.clock.now().secondsSinceMidnight));
}

// The client writes wherever the name leads: through a link, into another user's file that all
// may write, or into one that another user makes between a removal of the name and the client's
// own open. So Velk makes the file new itself, the user's alone, and the client writes into that.
// An older SURB file of the user's own there is wiped first (with its question unless Quiet Wipe
// is on); an empty one, left by a run whose end Velk could not tell, simply goes. False, after a
// box, when the name cannot be made new.
bool makeSurbFile(MainModel& model, Services& services, const std::string& target) {
    std::string error;
    if (!removeUnlessOwnFile(target, error)) {
        tell(services, unremovableText(target, error));
        return false;
    }
    const Entry old = inspectEntry(target);
    if (old.kind == Entry::Regular && old.size == 0)
        removeMade(services, target);
    else if (old.kind != Entry::Missing)
        wipe(model, services, target);
    if (createPrivateFile(target, error)) return true;
    tell(services, notNewText(target, error));
    return false;
}

// Once the run has ended: a run that failed, or wrote no reply blocks, is told and its file goes.
void settleSurbRun(MainModel& model, Services& services, const std::string& target,
                   const ClientRun& run) {
    const Entry made = inspectEntry(target);
    const bool empty = made.kind == Entry::Regular && made.size == 0;
    if (runFailed(run)) {
        removeMade(services, target);
        tell(services, failedCommandText("Create SURB", run));
    } else if (empty) {
        removeMade(services, target);
        tell(services, noBlocksText(target, run));
    }
    rereadSurbLists(model);
}

}  // namespace

std::string noBlocksText(const std::string& path, const ClientRun& run) {
    return "Create SURB: the Mixminion client wrote no reply blocks into " + path +
           ", so it was removed.\r\n\r\n" + clientReport(run);
}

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
    model.hopcount = hopCountText(model.cbohopselect.text);
    model.pathargs.clear();

    SurbRequest request;
    if (!askFor(services, request.name, surbNamePrompt(model), kSurbNameTitle)) return;
    if (const std::string refusal = surbNameRefusal(request.name); !refusal.empty()) {
        services.prompter.message({refusal, kSurbNameTitle, Buttons::Ok, Icon::Critical});
        return;
    }
    if (!askFor(services, request.address, kSurbAddressPrompt, kSurbAddressTitle) ||
        !askFor(services, request.identity, kSurbIdentityPrompt, kSurbIdentityTitle) ||
        !askFor(services, request.count, kSurbCountPrompt, kSurbCountTitle))
        return;

    if (services.prompter.message({surbSummaryText(model, request), kSurbSummaryTitle,
                                   Buttons::OkCancel, Icon::Information}) != Answer::Ok)
        return;
    if (!model.mnunoremind)
        services.prompter.message({surbLifetimeText(model), kSurbLifetimeTitle});

    const std::string target = surbFile(model, request);
    if (!makeSurbFile(model, services, target)) return;
    model.pathargs = generateSurbsArgs(model, request);
    // A console the user can type into: the client may ask for its keyring passphrase.
    const ShownRun how =
        runShown(model, services, clientProgram(model.mmdir) + model.pathargs,
                 {kConsoleWaitText, kWaitTitle}, [&model, &services, target](const ClientRun& run) {
                     settleSurbRun(model, services, target, run);
                 });
    if (how == ShownRun::NotStarted) removeMade(services, target);
    // A run still going writes on; the file is listed once it holds anything.
    if (how != ShownRun::Settled) rereadSurbLists(model);
}

}  // namespace velk
