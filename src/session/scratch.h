#pragma once
// The scratch files in the Mixminion folder and the commands that wipe them or clear the form.
#include <array>
#include <string>

#include "core/model.h"
#include "core/services.h"

namespace velk {

// In the order they are wiped.
inline constexpr std::array<const char*, 5> kScratchFiles{"tmsg.txt", "tms1.txt", "velkout.txt",
                                                          "tempfile.tmp", "dolist.bat"};

// `mmdir` + separator + name.
std::string scratchPath(const MainModel& model, const std::string& name);

// File | Exit: save, wipe the scratch files, end. Always returns true (the program ends).
bool exitProgram(MainModel& model, Services& services);

// The Kill Temp File box's click handler, run after the box took its new value.
void killTempFile(MainModel& model, Services& services);

// Empties the composition fields and the reply-through choice.
void clearform(MainModel& model);
// Reset form: clearform, then the gateway back to "None".
void resetform(MainModel& model);
// Clear Message: the body editor only.
void clearMessage(MainModel& model);

}  // namespace velk
