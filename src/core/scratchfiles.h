#pragma once
// The scratch files Velk keeps in the Mixminion folder.
#include <array>
#include <string>

#include "core/model.h"
#include "core/platform.h"

namespace velk {

// The copy of a long message that the client counts the packets of before it is sent; wiped
// right after the count, and with the others should Velk have ended in between.
inline constexpr const char* kCountFile = "tcount.txt";

// In the order they are wiped.
inline constexpr std::array<const char*, 6> kScratchFiles{
    "tmsg.txt", "tms1.txt", "velkout.txt", "tempfile.tmp", "dolist.bat", kCountFile};

// `mmdir` + separator + name.
inline std::string scratchPath(const MainModel& model, const std::string& name) {
    return inFolder(model.mmdir, name);
}

}  // namespace velk
