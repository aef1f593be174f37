#pragma once
#include "core/model.h"
#include "core/services.h"

namespace velk {

// Delete SURBFILE. With `autokill` raised by the send pipeline (and Autokill Sent Surbs on) it
// wipes the included SURB without its own question.
void cmddelsurbfileClick(MainModel& model, Services& services);

}  // namespace velk
