#pragma once
// The scratch files Velk keeps in the Mixminion folder.
#include <array>
#include <string>

#include "core/model.h"
#include "core/platform.h"

namespace velk {

// In the order they are wiped.
inline constexpr std::array<const char*, 5> kScratchFiles{"tmsg.txt", "tms1.txt", "velkout.txt",
                                                          "tempfile.tmp", "dolist.bat"};

// `mmdir` + separator + name.
inline std::string scratchPath(const MainModel& model, const std::string& name) {
    return inFolder(model.mmdir, name);
}

}  // namespace velk
