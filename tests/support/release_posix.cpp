#include "support/release.h"

namespace velk::test {

// An open file never keeps a POSIX system from writing or removing it.
bool freeToWipe(const std::string&) { return true; }

}  // namespace velk::test
