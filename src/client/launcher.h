#pragma once
// The system's process launcher.
#include <memory>

#include "core/services.h"

namespace velk {

// Windows: the command line goes to CreateProcess as it is. Linux: it is split by the Windows
// rules and started without a shell; a window with focus is a terminal emulator when the
// desktop has one.
std::unique_ptr<Launcher> makeSystemLauncher();

// `useTerminal` false starts everything directly, as on a desktop without a terminal
// emulator (tests, which have no display to show one on).
std::unique_ptr<Launcher> makeSystemLauncher(bool useTerminal);

}  // namespace velk
