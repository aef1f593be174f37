#pragma once
// The SURB Reply and Include SURB choices. Each handler runs after its control has taken its
// new state (the box's check, the list's selection).
#include "core/model.h"

namespace velk {

void chksurbClick(MainModel& model);
void surbfileClick(MainModel& model);
void chkincsurbClick(MainModel& model);
void includefileClick(MainModel& model);

}  // namespace velk
