#pragma once
// How a client run went, judged from how it ended and what it printed. The client often exits
// 0 on a refusal, so its words count as much as its exit status. A client may print without
// end, so each line is judged as it arrives and only the last few are kept.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/services.h"

namespace velk {

// The lines a box shows of a run.
inline constexpr std::size_t kShownLines = 15;
// Of a longer line only its start is kept, judged and shown; the client's own lines are far
// shorter, and every rule looks at a line's start.
inline constexpr std::size_t kKeptLineBytes = 2048;

// Taken: nothing to say. Queued: the client kept the packets to send at a later flush.
// Failed: it exited non-zero, was killed, or printed an error.
enum class Outcome { Taken, Queued, Failed };

// Turns a line as the run wrote it (without its line end) into text, or leaves it out.
using LineText = std::function<std::optional<std::string>(std::string_view bytes)>;

// Takes what a run prints, piece by piece as it comes, and keeps only what the outcome and
// the box need: memory stays the same however much the run prints.
class OutputJudge {
  public:
    // Without `text` a line is taken as it stands.
    explicit OutputJudge(LineText text = {});

    void add(std::string_view bytes);
    // The run is over: a last line without a line end is judged too.
    ClientRun end(RunEnd how, int exitCode);

  private:
    void lineEnded();

    LineText text_;
    std::string line_;  // the start of the line under way
    std::deque<std::string> last_;
    std::string failureLine_;
    bool leftInQueue_ = false;
};

// A failure is a log line at level [ERROR] or [FATAL], a line starting "ERROR:", a Python
// traceback or the usage text; packets left in the queue are the log line "... leaving N/M in
// queue". The banner and other log lines are the client's normal chatter. A failure counts
// over packets left in the queue.
Outcome runOutcome(const ClientRun& run);
inline bool runFailed(const ClientRun& run) { return runOutcome(run) == Outcome::Failed; }

// The whole output of a run that is over, judged at once.
ClientRun judgedRun(RunEnd how, int exitCode, std::string_view output);

}  // namespace velk
