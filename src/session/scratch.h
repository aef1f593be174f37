#pragma once
// The scratch files in the Mixminion folder and the commands that wipe them or clear the form.
#include "core/model.h"
#include "core/scratchfiles.h"
#include "core/services.h"
#include "send/clearform.h"

#include <chrono>

namespace velk {

inline constexpr const char* kExitWaitText =
    "The Mixminion client is still taking a message.\r\n\r\n"
    "Velk ends once the client is done, and this box then closes by itself.\r\n"
    "Click 'OK' to end Velk now anyway.";
inline constexpr const char* kKillTempWaitText =
    "The Mixminion client is still taking a message.\r\n\r\n"
    "The temporary files are wiped once the client is done, and this box then closes by "
    "itself.\r\nClick 'OK' to wipe them now anyway.";
inline constexpr const char* kMayNotHaveGoneText =
    "The Mixminion client had not finished taking the message: it may not have been sent.";
// How long the session's end waits for the client.
inline constexpr std::chrono::seconds kSessionWait{10};

// Wipes the five scratch files in `mmdir`, in table order.
void wipeScratchFiles(MainModel& model, Services& services);

// Wipes what an earlier run left in `mmdir` (killed, or closed without File | Exit), without
// a word whatever Quiet Wipe says: the user did not ask for it. What is not a plain file of
// the user's own stays.
void wipeLeftScratchFiles(const MainModel& model, Services& services);

// File | Exit: waits for the client's runs still under way, saves, wipes the scratch files and
// ends. A run that fails meanwhile gives its message back and the program stays (false); at
// the session's end the wait is bounded and the program always ends.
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

// The Kill Temp File box's click handler, run after the box took its new value. It waits for
// the client's runs as Exit does.
void killTempFile(MainModel& model, Services& services);

// Reset form: clearform, then the gateway back to "None".
void resetform(MainModel& model);
// Clear Message: the body editor only.
void clearMessage(MainModel& model);

}  // namespace velk
