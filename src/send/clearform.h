#pragma once
// Emptying the composition fields, after a send or before a reply fills them anew.
#include "core/model.h"

namespace velk {

// Empties the composition fields and the reply-through choice.
void clearform(MainModel& model);

}  // namespace velk
