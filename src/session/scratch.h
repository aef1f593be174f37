#pragma once
// The scratch files in the Mixminion folder and the commands that wipe them or clear the form.
#include "core/model.h"
#include "core/scratchfiles.h"
#include "core/services.h"
#include "send/clearform.h"

namespace velk {

// Wipes the five scratch files in `mmdir`, in table order.
void wipeScratchFiles(MainModel& model, Services& services);

// File | Exit: save, wipe the scratch files, end. Always returns true (the program ends).
bool exitProgram(MainModel& model, Services& services);

inline constexpr const char* kDiscardOnExitText =
    "The message you are writing has not been sent. Velk closes and it is discarded.\r\n\r\n"
    "Click 'OK' to discard it and close Velk, or 'Cancel' to go back to it.";

// Text in the body that the user typed and has not handed to the client: not what Velk put
// there itself (a listing or a decoded reply, `bodytext`), not the body last sent, and not
// only blanks.
bool holdsUnsentText(const MainModel& model);

// File | Exit and the window's close button: over an unsent message, asks first; Cancel
// keeps Velk open with nothing written or wiped (false). Otherwise exitProgram.
bool userExit(MainModel& model, Services& services);

// The Kill Temp File box's click handler, run after the box took its new value.
void killTempFile(MainModel& model, Services& services);

// Reset form: clearform, then the gateway back to "None".
void resetform(MainModel& model);
// Clear Message: the body editor only.
void clearMessage(MainModel& model);

}  // namespace velk
