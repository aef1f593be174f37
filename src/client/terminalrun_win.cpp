// Windows shows a run in a console window of its own (see the launcher); no terminal emulator
// and its script are ever made, so these only complete the type.
#include "client/terminalrun.h"

namespace velk {

TerminalRun::~TerminalRun() = default;

void TerminalRun::removeFolder() {}

bool TerminalRun::read(std::string&) { return false; }

void TerminalRun::awaitOutput(int) const {}

bool TerminalRun::endClient() const { return false; }

RunEnd TerminalRun::end(int& exitCode) const {
    exitCode = -1;
    return RunEnd::NeverStarted;
}

void TerminalRun::judged(bool) {}

bool TerminalRun::scriptBegun() const { return true; }

LaunchResult makeTerminalRun(const std::vector<std::string>&, const std::vector<std::string>&,
                             const std::string&, const std::string&, bool,
                             std::unique_ptr<TerminalRun>&) {
    return {false, "There is no terminal emulator on Windows."};
}

}  // namespace velk
