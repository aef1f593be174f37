#pragma once
// The two options Velk answers on the command line; everything else is left to the toolkit.
#include <string>
#include <vector>

#include "core/version.h"

namespace velk {

inline const std::string kVersionText = std::string(kVersionTitle) + "\n";

struct ArgumentsOutcome {
    bool openWindow = true;  // false: print `output` and end with status 0
    std::string output;
};

// `args` without the program's own name.
ArgumentsOutcome readArguments(const std::vector<std::string>& args);

}  // namespace velk
