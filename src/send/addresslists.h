#pragma once
// The Add buttons beside the To, From and NewsGroup boxes.
#include "core/model.h"
#include "core/services.h"

namespace velk {

void cmdtoClick(MainModel& model, Services& services);
void cmdfromClick(MainModel& model, Services& services);
void cmdnewsaddClick(MainModel& model, Services& services);

}  // namespace velk
