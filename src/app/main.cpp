#include <QApplication>
#include <cstdio>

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
    QApplication app(argc, argv);
    return velk::runVelk(app);
}
