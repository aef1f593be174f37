#pragma once
// The system's programs that Velk starts for the user (the desktop's opener, a terminal
// emulator, a system information tool, notepad), always by an absolute path.
#include <string>

namespace velk {

// The program `name` by its absolute path, "" when there is none. Windows: in the system
// folder. Elsewhere: the first regular file of that name that may be run, in the absolute
// entries of PATH. A bare name is never looked for in the current or the working folder, nor
// through a relative entry of PATH ("", ".", "bin"), which names a folder only once a program
// runs there: the Mixminion folder, where other users may be able to put names. `reason`, when
// given, gets the system's words for why none was found.
std::string findProgram(const std::string& name, std::string* reason = nullptr);

// The box for a program that was not found: its name and what brings it.
std::string missingProgramText(const std::string& program, const std::string& where,
                               const std::string& comesWith);

}  // namespace velk
