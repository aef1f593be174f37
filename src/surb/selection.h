#pragma once
// The SURB Reply and Include SURB choices. Each handler runs after its control has taken its
// new state (the box's check, the list's selection).
#include "core/model.h"

namespace velk {

void chksurbClick(MainModel& model);
void surbfileClick(MainModel& model);
void chkincsurbClick(MainModel& model);
void includefileClick(MainModel& model);

// Empty a choice and the highlight in its list with it, so that what the list shows is what a
// send or a deletion would use.
void clearReplyChoice(MainModel& model);
void clearIncludeChoice(MainModel& model);

}  // namespace velk
