#include "ui/app.h"

#include <QApplication>

#include "client/launcher.h"
#include "core/settingsfolder.h"
#include "session/startup.h"
#include "ui/form/accessiblenames.h"
#include "ui/form/appstyle.h"
#include "ui/form/fonts.h"
#include "ui/windows/mainwindow.h"
#include "ui/system/qtclipboard.h"
#include "ui/system/qtclock.h"
#include "ui/system/qtprompter.h"
#include "ui/system/singlecopy.h"
#include "ui/system/termination.h"
#include "ui/system/watchinglauncher.h"

namespace velk {

int runVelk(QApplication& app) {
    ui::installAppStyle();
    ui::installFontSubstitutes();
    ui::installListBoxNames();
    ui::QtPrompter prompter;
    ui::WatchingLauncher launcher(makeSystemLauncher());
    ui::QtClipboard clipboard;
    ui::QtClock clock;
    Services services{prompter, launcher, clipboard, clock};

    // Before anything is read or written: a second copy ends here.
    const std::string folder = settingsFolder();
    const std::unique_ptr<ui::SettingsLock> lock = ui::lockSettingsFolder(folder, prompter);
    if (!lock) return 0;

    // Built but not shown: start-up fills its model first and may end the program instead.
    ui::MainWindow window(services);
    launcher.setAround(
        [&window](std::function<void()> report) { window.runReport(std::move(report)); });
    if (!startup(window.model(), services, folder)) return 0;

    prompter.setWindow(&window);
    prompter.setBeforeBox([&window] { window.showModel(); });
    QObject::connect(&window, &ui::MainWindow::programEnded, &app, [&app] { app.exit(0); });
    window.armTimer();
    // Ctrl+C in the terminal or the session's SIGTERM closes the window like its close button.
    const ui::TerminationWatch termination([&window] { window.leaveOnRequest(); });
    window.show();
    return app.exec();
}

}  // namespace velk
