#pragma once
// The one-minute timer that refreshes the servers every `updinterval` minutes, and the Auto
// Update Servers entry that switches it on and off.
#include <cstdint>

#include "core/model.h"
#include "core/services.h"

namespace velk {

inline constexpr int16_t kMinInterval = 20;
inline constexpr int16_t kMaxInterval = 720;

inline constexpr const char* kIntervalTitle = "Auto Update Servers Interval";
inline constexpr const char* kIntervalPrompt =
    "Enter how often to Update Servers\r\nFrom 20 to 720 Minutes (Tweleve Hours)";
inline constexpr const char* kIntervalRefused =
    "Please enter a whole number from 20 to 720 (12 hours)";

struct TickResult {
    int16_t updticks;  // the count after this tick
    bool refresh;      // a refresh is due now
};

// One minute more, held at the top of its range. A refresh is due once the count has reached
// the interval, or passed it (the interval may have been lowered meanwhile), while the
// interval is one the prompt accepts. While `busy` (a capture or another action is waiting on
// the user) the tick only counts: the next free tick starts the refresh.
TickResult timerTick(int16_t updticks, int16_t updinterval, bool busy);

// The tick of `timerupdateserver`. `busy` says that another action is waiting on a box; an open
// batch capture counts as busy too. The count restarts once a refresh has returned.
void timerupdateserverTimer(MainModel& model, Services& services, bool busy = false);

// The interval an answer gives: a number, rounded to whole minutes (halves to even), held in
// 16 bits; 0 for an answer that is not wholly a number.
int16_t intervalFromAnswer(const std::string& answer);

// Options | Auto Update Servers: off when on; otherwise on, with the interval asked for and
// the timer switched back off when the interval is refused.
void mnuautoupdateserversClick(MainModel& model, Services& services);

}  // namespace velk
