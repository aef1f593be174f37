#pragma once
// The path through the remailer network: the hop count and the client's -P argument.
#include <string>

#include "core/model.h"

namespace velk {

struct PathResult {
    std::string hopcount;  // plain decimal, no blanks
    std::string arg;       // " -P " and the quoted path of hops
};

// The hop count as plain decimal: the number the text begins with (0 for none), rounded to a
// whole number since the client counts servers.
std::string hopCountText(const std::string& text);

// Whether a hop box names a server: "Auto" and an empty or blank box leave the hop random.
bool namesServer(const std::string& hop);

// The hop count and the text to append for the three hop boxes. "Auto" is compared exactly;
// named hops take their places out of the random count, with no lower bound on what is left.
PathResult pathArgument(const std::string& hopText, const std::string& firstHop,
                        const std::string& lastHop);

// Sets `hopcount` and appends the path argument to `pathargs`, keeping what the caller put there.
void getpath(MainModel& model);

}  // namespace velk
