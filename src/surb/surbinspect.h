#pragma once
// Inspect SURB: the client's report on the SURB chosen for replying, added to the body.
#include <string>

#include "core/model.h"
#include "core/services.h"

namespace velk {

inline constexpr const char* kNoSurbSelected = "No Surbfile selected.";

// The report as the body shows it: the fields run together, and each entry word ("Used:",
// "First", "Expires", "Reply", exact case) starts a new line wherever it stands.
std::string surbReportText(const std::string& capture);

// The Mixminion menu's Inspect SURB.
void inspectsurbClick(MainModel& model, Services& services);

}  // namespace velk
