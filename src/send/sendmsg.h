#pragma once
#include "core/model.h"
#include "core/services.h"

namespace velk {

// Send Message: resolve the destination, check, build the command line, preview it, complete
// the body, write tmsg.txt and start the client. A stop ends it where it stands.
void sendmsgClick(MainModel& model, Services& services);

}  // namespace velk
