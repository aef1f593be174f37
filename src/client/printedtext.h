#pragma once
// The lines a watched run prints, as the text a box shows.
#include <string>

#include "client/outcome.h"

namespace velk {

// How the lines of a run of `commandLine` in `folder` are read. The client prints in the ANSI
// code page. A batch file runs under the system's interpreter: cmd.exe prints in the console's
// OEM code page and echoes each of the batch's lines after its prompt ("C:\Mix Min>exit"),
// which is no word of the client's and is left out; the batch's own bytes stay as they are.
LineText printedLineText(const std::string& commandLine, const std::string& folder);

}  // namespace velk
