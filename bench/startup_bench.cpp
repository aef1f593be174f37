// Velk's real start-up against a minimal Qt Widgets window, both in this one binary so they are
// built the same way. run.sh times each mode and reads its peak memory.
//   --prepare DIR  writes a program folder: velk.ini with 200 entries in each list, 100 SURBs
//   --velk DIR     starts Velk from DIR, shows the main window, quits at the first idle moment
//   --minimal      shows a window with a label in each of the two design fonts (any window
//                  with text loads fontconfig and its fonts), quits at the first idle moment
//   --four-fonts   for comparison: a window with a label in each of the four fonts Velk's
//                  window shows text in at start, quits at the first idle moment
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "client/launcher.h"
#include "core/platform.h"
#include "core/settings.h"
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

namespace {

void prepare(const std::string& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(dir) / "surbs");
    fs::create_directories(fs::path(dir) / "mix");
    std::ofstream(fs::path(dir) / "mix" / velk::kClientExe) << "client";
    velk::SettingsRecord r;
    r.mmdir = (fs::path(dir) / "mix").string();
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        r.to.push_back("recipient" + n + "@example.org");
        r.from.push_back("Nym " + n);
        r.newsgroups.push_back("alt.test.group" + n);
        r.lasthops.push_back("exit" + n);
        r.firsthops.push_back("relay" + n);
    }
    r.lasthop = r.firsthop = "Auto";
    r.hopselect = "6";
    r.gateway = "None";
    std::ofstream(fs::path(dir) / "velk.ini", std::ios::binary) << velk::settingsText(r);
    for (int i = 0; i < 100; ++i)
        std::ofstream(fs::path(dir) / "surbs" / ("reply" + std::to_string(i) + ".srb"))
            << "-----BEGIN TYPE III REPLY BLOCK-----\r\n";
}

int quitWhenIdle(QApplication& app) {
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}

// A window with one label for each text, in its font, shown until the first idle moment.
int labelWindow(QApplication& app, std::initializer_list<std::pair<QString, QFont>> texts) {
    velk::ui::installFontSubstitutes();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    for (const auto& [text, font] : texts) {
        auto* label = new QLabel(text);
        label->setFont(font);
        column->addWidget(label);
    }
    window.resize(684, 573);
    window.show();
    return quitWhenIdle(app);
}

// The steps of velk::runVelk with the program folder given and an end at the first idle moment.
int runVelk(QApplication& app, const std::string& dir) {
    velk::ui::installAppStyle();
    velk::ui::installFontSubstitutes();
    velk::ui::installListBoxNames();
    velk::ui::QtPrompter prompter;
    velk::ui::WatchingLauncher launcher(velk::makeSystemLauncher());
    velk::ui::QtClipboard clipboard;
    velk::ui::QtClock clock;
    velk::Services services{prompter, launcher, clipboard, clock};
    const std::string folder = dir + "/";
    const std::unique_ptr<velk::ui::SettingsLock> lock =
        velk::ui::lockSettingsFolder(folder, prompter);
    if (!lock) return 1;
    velk::ui::MainWindow window(services);
    launcher.setAround(
        [&window](std::function<void()> report) { window.runReport(std::move(report)); });
    if (!velk::startup(window.model(), services, folder)) return 1;
    prompter.setWindow(&window);
    prompter.setBeforeBox([&window] { window.showModel(); });
    window.armTimer();
    const velk::ui::TerminationWatch termination([&window] { window.leaveOnRequest(); });
    window.show();
    return quitWhenIdle(app);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--prepare" && argc == 3) {
        prepare(argv[2]);
        return 0;
    }
    QApplication app(argc, argv);
    if (mode == "--velk" && argc == 3) return runVelk(app, argv[2]);
    using velk::ui::fontFor, velk::ui::FontStyle;
    if (mode == "--minimal")
        return labelWindow(app,
                           {{QStringLiteral("To:"), fontFor(FontStyle::Sans975, 9)},
                            {QStringLiteral("Message body"), fontFor(FontStyle::Courier975, 9)}});
    // The four fonts Velk's window shows text in at start: the desktop's (the menu bar's), the
    // window's own, the address boxes' Courier New 9.75 and the body's 9 points.
    if (mode == "--four-fonts")
        return labelWindow(app,
                           {{QStringLiteral("File"), QApplication::font()},
                            {QStringLiteral("To:"), velk::ui::windowFont()},
                            {QStringLiteral("Message body"), fontFor(FontStyle::Courier975, 9)},
                            {QStringLiteral("Message body"), fontFor(FontStyle::Body, 9)}});
    std::fprintf(stderr, "usage: %s --prepare DIR | --velk DIR | --minimal | --four-fonts\n",
                 argv[0]);
    return 2;
}
