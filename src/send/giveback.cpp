#include "send/giveback.h"

#include <algorithm>

#include "client/watchedrun.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

constexpr const char* kNotTaken = "The Mixminion client did not take the message.";
constexpr const char* kQueued =
    "The Mixminion client could not deliver the message now and kept it in its queue.";
constexpr const char* kPutBack = "The message is back in the form.";
constexpr const char* kAskPutBack =
    "You have typed into the form since. Put the message back in its place?";

// Selects `name` in the freshly read list; false when the folder holds it no more.
bool choose(FileListState& list, const std::string& name) {
    rereadList(list);
    const auto it = std::find(list.names.begin(), list.names.end(), name);
    if (name.empty() || it == list.names.end()) return false;
    list.selected = static_cast<int>(it - list.names.begin());
    return true;
}

}  // namespace

Draft takeDraft(const MainModel& m) {
    // The values are matched to the fields of `Draft` by order alone, so both must change
    // together; two swapped strings would still compile.
    return {m.to_addr.text, m.newsgroup.text, m.subject,    m.refer,   m.msg_body,
            m.chksurb,      m.replysurb,      m.chkincsurb, m.incsurb, m.Chksig};
}

// Only the text fields count: a changed tick or reply block choice does not make the form touched.
bool formUntouched(const MainModel& m) {
    return m.to_addr.text.empty() && m.newsgroup.text.empty() && m.subject.empty() &&
           m.refer.empty() && m.msg_body.empty();
}

void putBack(MainModel& m, const Draft& d) {
    m.to_addr.text = d.to;
    m.setNewsgroupText(d.newsgroup);
    m.subject = d.subject;
    m.refer = d.refer;
    m.msg_body = d.body;
    m.Chksig = d.Chksig;
    // The tick and the name return only together with a file that can be selected, so the form
    // never asks for a reply block the list lacks.
    if (!d.replysurb.empty() && choose(m.surbfile, d.replysurb)) {
        m.chksurb = d.chksurb;
        m.replysurb = d.replysurb;
    }
    if (d.chkincsurb && choose(m.includefile, d.incsurb)) {
        m.chkincsurb = true;
        m.includefile.enabled = true;
        m.incsurb = d.incsurb;
    }
    m.focus = "msg_body";
}

void sendFailed(MainModel& m, Services& s, const Draft& d, bool cleared, const ClientRun& run) {
    // The run's end raises these boxes, maybe while the user types the next message.
    const std::string report = std::string(kNotTaken) + "\r\n\r\n" + clientReport(run);
    m.sentbody.clear();  // the client did not take it: the body is unsent again
    if (!cleared) {
        s.prompter.message(unbidden({report, kProgramTitle, Buttons::Ok, Icon::Critical}));
        return;
    }
    if (formUntouched(m)) {
        putBack(m, d);
        s.prompter.message(
            unbidden({report + "\r\n\r\n" + kPutBack, kProgramTitle, Buttons::Ok, Icon::Critical}));
        return;
    }
    // Yes replaces what is in the form, so neither answer is the one Return gives.
    if (s.prompter.message(unbidden({report + "\r\n\r\n" + kAskPutBack, kProgramTitle,
                                     Buttons::YesNo, Icon::Critical, DefaultButton::None})) ==
        Answer::Yes)
        putBack(m, d);
}

void sendQueued(Services& s, const ClientRun& run) {
    s.prompter.message(unbidden(
        {std::string(kQueued) + "\r\n\r\n" + clientReport(run) + "\r\n\r\n" + kFlushLaterText,
         kProgramTitle, Buttons::Ok, Icon::Information}));
}

}  // namespace velk
