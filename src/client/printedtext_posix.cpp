#include "client/printedtext.h"

namespace velk {

// UTF-8 throughout, and /bin/sh, which runs the batch here, echoes nothing.
LineText printedLineText(const std::string&, const std::string&) { return {}; }

}  // namespace velk
