#pragma once
// How a client run went, judged from how it ended and what it printed. The client often exits
// 0 on a refusal, so its words count as much as its exit status.
#include <string>
#include <vector>

#include "core/services.h"

namespace velk {

// A run failed when it exited non-zero, was killed, or printed an error: a log line at level
// [ERROR] or [FATAL], a line starting "ERROR:", a Python traceback or its usage text. The
// banner and log lines at other levels are its normal chatter.
bool runFailed(const ClientRun& run);

// The last `count` lines of the output that hold anything, oldest first, without line ends.
std::vector<std::string> lastLines(const std::string& output, std::size_t count = 15);

}  // namespace velk
