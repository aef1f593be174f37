#include "surb/surbdelete.h"

#include "core/files.h"
#include "core/text.h"
#include "core/wipe.h"
#include "surb/selection.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

const char* const kConfirm =
    "This will Delete the selected SURB file.  Are you Certain you want to delete it and that "
    "you have the right one?  This command CANNOT be reversed.";

// Wipes the named SURB; true when it is gone afterwards.
bool wipeSurb(MainModel& model, Services& services, const std::string& name) {
    wipe(model, services, surbPath(model, name));
    return !fileExists(surbPath(model, name));
}

}  // namespace

void killSentSurb(MainModel& model, Services& services, const std::string& name) {
    wipeSurb(model, services, name);
    rereadSurbLists(model);
}

void cmddelsurbfileClick(MainModel& model, Services& services) {
    if (charCount(model.incsurb) < 3 && charCount(model.replysurb) < 3) {
        services.prompter.message({"No Valid SURB selected to delete"});
    } else if (model.mnuakillsent && model.autokill == 1) {
        wipeSurb(model, services, model.incsurb);
        model.autokill = 0;
        clearIncludeChoice(model);
        return;  // the send pipeline re-reads the include list itself
    } else if (services.prompter.message({kConfirm, "Confirm SURBfile Delete", Buttons::YesNo,
                                          Icon::Information}) == Answer::Yes) {
        if (charCount(model.replysurb) < 3) {
            // Only the include choice is set: that is the file the user means.
            if (wipeSurb(model, services, model.incsurb)) clearIncludeChoice(model);
        } else {
            wipeSurb(model, services, model.replysurb);
        }
    } else {
        services.prompter.message({"SURBfile Delete Canceled"});
    }
    rereadSurbLists(model);
    clearReplyChoice(model);
    model.chksurb = false;
}

}  // namespace velk
