#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/nodump.h"
#include "session/arguments.h"
#include "ui/app.h"

int main(int argc, char* argv[]) {
    // Before anything of the user's is in memory.
    velk::forbidCoreDumps();
    // Answered before the toolkit starts, so they work without a display.
    const velk::ArgumentsOutcome options =
        velk::readArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!options.openWindow) {
        std::fputs(options.output.c_str(), stdout);
        return 0;
    }
    // Qt would end with its plugin message and an abort.
    const std::string noDesktop = velk::noDesktopText(
        std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"));
    if (!noDesktop.empty()) {
        std::fputs(noDesktop.c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    return velk::runVelk(app);
}
