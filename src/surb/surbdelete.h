#pragma once
#include "core/model.h"
#include "core/services.h"

namespace velk {

// Delete SURBFILE. With `autokill` raised by the send pipeline (and Autokill Sent Surbs on) it
// wipes the included SURB without its own question.
// Autokill Sent Surbs, once the client has taken the message that carries the SURB `name`: it is
// wiped without the command's question (the wipe asks its own unless Quiet Wipe is on), and both
// lists are read again, so it drops out of them.
void killSentSurb(MainModel& model, Services& services, const std::string& name);

void cmddelsurbfileClick(MainModel& model, Services& services);

}  // namespace velk
