#include "surb/selection.h"

#include "surb/surbfolder.h"

namespace velk {

void chksurbClick(MainModel& model) {
    if (!model.chksurb) return;  // unticking keeps the choice in force
    rereadList(model.surbfile);
    model.replysurb = model.surbfile.selectedName();
}

void surbfileClick(MainModel& model) {
    if (model.chksurb) model.replysurb = model.surbfile.selectedName();
}

void chkincsurbClick(MainModel& model) {
    // Either way: the send pipeline includes a block only while the box is ticked.
    model.includefile.enabled = true;
    rereadList(model.includefile);
    model.incsurb = model.includefile.selectedName();
}

void includefileClick(MainModel& model) {
    if (model.chkincsurb) model.incsurb = model.includefile.selectedName();
}

void clearReplyChoice(MainModel& model) {
    model.replysurb.clear();
    model.surbfile.selected = -1;
}

void clearIncludeChoice(MainModel& model) {
    model.incsurb.clear();
    model.includefile.selected = -1;
}

}  // namespace velk
