#include "session/scratch.h"

#include "client/outcome.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/settings.h"
#include "core/wipe.h"

namespace velk {

namespace {

// A scratch file is written beside its name ("tmsg.txt.tmp-" and a unique ending) and moved
// over it; a program killed in between leaves that copy, with the same secrets, under a name
// no wipe asks for. Such copies are Velk's own, so they go without questions.
void wipeLeftovers(const MainModel& model, Services& services) {
    const PassTable passes = passTable(services.clock.now().secondsSinceMidnight);
    for (const std::string& file : listFiles(model.mmdir, "")) {
        for (const char* name : kScratchFiles) {
            const std::string head = std::string(name) + ".tmp-";
            if (file.size() > head.size() && file.compare(0, head.size(), head) == 0) {
                overwriteAndDelete(scratchPath(model, file), passes);
                break;
            }
        }
    }
}

// Waits for the client's runs still under way, which may not have read their files yet, in a
// box that closes itself at the last end; true when one of them failed. The user may go on
// anyway, and is told what that may cost. At the session's end nobody answers: the wait is
// bounded and has no box.
bool awaitClientRuns(MainModel& model, Services& services, const char* waitText) {
    bool failed = false;
    while (std::shared_ptr<RunSignal> run = services.launcher.runUnderWay()) {
        if (model.leaving) {
            services.launcher.awaitRuns(kSessionWait);
            return failed;
        }
        Box box{waitText, kProgramTitle, Buttons::Ok, Icon::Information};
        box.defaultButton = DefaultButton::None;  // OK gives up on the message
        services.prompter.awaitRun(box, *run);
        if (run->ended) {
            failed = failed || runFailed(run->run);
        } else if (!model.leaving) {
            services.prompter.message(
                {kMayNotHaveGoneText, kProgramTitle, Buttons::Ok, Icon::Critical});
            return failed;
        }
    }
    return failed;
}

}  // namespace

void wipeLeftScratchFiles(const MainModel& model, Services& services) {
    const PassTable passes = passTable(services.clock.now().secondsSinceMidnight);
    for (const char* name : kScratchFiles) overwriteAndDelete(scratchPath(model, name), passes);
    wipeLeftovers(model, services);
}

void wipeScratchFiles(MainModel& model, Services& services) {
    for (const char* name : kScratchFiles) wipe(model, services, scratchPath(model, name));
    wipeLeftovers(model, services);
}

bool exitProgram(MainModel& model, Services& services) {
    // The failed run's report gives the message back into the window, which stays for it.
    if (awaitClientRuns(model, services, kExitWaitText) && !model.leaving) return false;
    writeini(model, services);
    model.exiting = 1;
    // Before the Mixminion folder is known the names would point outside any such folder.
    if (!model.mmdir.empty()) wipeScratchFiles(model, services);
    return true;
}

bool holdsUnsentText(const MainModel& model) {
    return model.msg_body != model.bodytext && model.msg_body != model.sentbody &&
           model.msg_body.find_first_not_of(" \t\r\n") != std::string::npos;
}

bool userExit(MainModel& model, Services& services) {
    if (holdsUnsentText(model) &&
        services.prompter.message({kDiscardOnExitText, kProgramTitle, Buttons::OkCancel,
                                   Icon::Information, DefaultButton::Cancel}) != Answer::Ok)
        return false;
    return exitProgram(model, services);
}

void killTempFile(MainModel& model, Services& services) {
    if (!model.kill_temp) return;
    if (mixminionFolderSet(model, services)) {
        // A failed run's report gives its message back from the window, after this wipe.
        awaitClientRuns(model, services, kKillTempWaitText);
        wipeScratchFiles(model, services);
    }
    // Unchecking raises the handler once more, which then finds the box unchecked.
    model.kill_temp = false;
}

void resetform(MainModel& model) {
    clearform(model);
    model.cbom2n.text = "None";
}

void clearMessage(MainModel& model) { model.msg_body.clear(); }

}  // namespace velk
