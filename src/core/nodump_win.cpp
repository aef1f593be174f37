// Windows has no switch a process can set for itself: a crash dump there is written only where
// the user or an administrator turned Windows Error Reporting's local dumps on.
#include "core/nodump.h"

namespace velk {

bool forbidCoreDumps() { return true; }

}  // namespace velk
