// No console windows of their own on Linux: a run shown to the user goes to a terminal emulator
// (see terminalrun.h).
#include "client/consolerelay.h"

namespace velk {

LaunchResult consoleRelayCommand(const std::string&, const std::string&, std::string&,
                                 std::string&) {
    return {false, "There is no console relay on this system."};
}

}  // namespace velk
