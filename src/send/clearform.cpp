#include "send/clearform.h"

#include "surb/selection.h"
#include "surb/surbfolder.h"

namespace velk {

void clearform(MainModel& model) {
    model.subject.clear();
    model.to_addr.text.clear();
    model.setNewsgroupText("");
    model.destaddr.clear();
    model.msg_body.clear();
    model.bodytext.clear();
    model.refer.clear();
    rereadSurbLists(model);
    clearReplyChoice(model);
    model.chksurb = false;  // its click handler does nothing for an unchecked box
    model.Chksig = false;
    model.chkqueueonly = false;
    model.focus = "to_addr";
}

}  // namespace velk
