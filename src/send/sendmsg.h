#pragma once
#include <chrono>

#include "core/model.h"
#include "core/services.h"
#include "send/packetcount.h"

namespace velk {

// Send Message: resolve the destination, check, build the command line, preview it, complete
// the body, write tmsg.txt and start the client. A stop ends it where it stands.
void sendmsgClick(MainModel& model, Services& services);

// What Send may ask of the client before it sends: the count of a long message's packets, and
// how long the count may take (a bench turns it off, a test makes the wait short).
struct SendOptions {
    bool countPackets = true;
    std::chrono::milliseconds countWait = kCountWait;
};

// Send Message as sendmsgClick runs it, with `options`.
void sendMessage(MainModel& model, Services& services, const SendOptions& options);

}  // namespace velk
