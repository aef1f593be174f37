#pragma once
// A send whose client run failed gives the message back: the form as it was at Send, unless
// the user has typed into it since and would rather keep that. One the client only queued is
// told, and the message stays with the client.
#include "core/model.h"
#include "core/services.h"

namespace velk {

// The form as the user filled it: the body before the signature or a reply block was added.
struct Draft {
    std::string to;
    std::string newsgroup;
    std::string subject;
    std::string refer;
    std::string body;
    bool chksurb = false;
    std::string replysurb;
    bool chkincsurb = false;
    std::string incsurb;
    bool Chksig = false;
};

Draft takeDraft(const MainModel& model);

// Nothing typed into the composition fields since Clear Form emptied them.
bool formUntouched(const MainModel& model);

// Puts the draft back. A reply block whose file is gone (Autokill wiped it) stays gone, and
// no choice of it comes back.
void putBack(MainModel& model, const Draft& draft);

// After a failed send: the box with the client's last lines, and the message given back when
// Clear Form when Sending (`cleared`) emptied the form.
void sendFailed(MainModel& model, Services& services, const Draft& draft, bool cleared,
                const ClientRun& run);

// After a send the client only queued: a box with its lines says that Flush Queue sends it
// later. The message is safe in the queue, so the form is not given back.
void sendQueued(Services& services, const ClientRun& run);

}  // namespace velk
