/*
 * Counts timer ticks in the model and refreshes the servers once the count reaches the chosen
 * interval. A function without side effects decides, the timer handler stores the count and runs
 * the refresh, and the menu handler sets the interval and the on flags.
 */
#include "queue/updatetimer.h"

#include <limits>
#include <string>

#include "core/numbers.h"
#include "core/text.h"
#include "queue/serverrefresh.h"

namespace velk {

TickResult timerTick(int16_t updticks, int16_t updinterval, bool busy) {
    // One more than 32767 would not fit in 16 bits and could turn the count negative, putting off
    // a due refresh.
    const int16_t next = updticks < std::numeric_limits<int16_t>::max()
                             ? static_cast<int16_t>(updticks + 1)
                             : updticks;
    const bool accepted = updinterval >= kMinInterval && updinterval <= kMaxInterval;
    // With an interval of 20, a count of 19 becomes 20 and is due; if busy then, the next free
    // tick makes it 21, still due.
    return {next, !busy && accepted && next >= updinterval};
}

void timerupdateserverTimer(MainModel& model, Services& services, bool busy) {
    const TickResult tick = timerTick(model.updticks, model.updinterval, busy || model.capturing);
    model.updticks = tick.updticks;
    if (!tick.refresh) return;
    // The user asked for none of the refresh's boxes now, and may be typing.
    UnbiddenPrompter prompter(services.prompter);
    Services timed{prompter, services.launcher, services.clipboard, services.clock};
    loadlasthops(model, timed);
    // Runs whatever came of the refresh, so a failed one waits a full interval too.
    model.updticks = 0;
}

int16_t intervalFromAnswer(const std::string& answer) {
    const std::optional<double> value = wholeReplyNumber(answer);
    // 0 lies below kMinInterval, so the caller refuses it.
    return value ? toInt16(wholeNumber(*value)) : 0;
}

void mnuautoupdateserversClick(MainModel& model, Services& services) {
    if (model.mnuautoupdateservers) {
        // The count is kept: switching back on goes on from it.
        model.timerupdateserver = false;
        model.mnuautoupdateservers = false;
        return;
    }
    model.mnuautoupdateservers = true;
    model.timerupdateserver = true;
    model.updinterval =
        intervalFromAnswer(services.prompter.input(kIntervalPrompt, kIntervalTitle, ""));
    if (model.updinterval >= kMinInterval && model.updinterval <= kMaxInterval) return;

    services.prompter.message({kIntervalRefused});
    model.mnuautoupdateservers = false;
    model.timerupdateserver = false;
}

}  // namespace velk
