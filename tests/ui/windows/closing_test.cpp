// Every way of closing the main window leaves as File | Exit does: the settings written, the
// scratch files wiped.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/settings.h"
#include "support/fakes.h"
#include "ui/windows/mainwindow.h"
#include "ui/system/termination.h"
#include "ui/widgetinput.h"

namespace velk::ui {
namespace {

namespace fs = std::filesystem;

class Closing : public ::testing::Test {
  protected:
    void SetUp() override {
        model.progdir = prog.path() + "/";
        model.mmdir = model.curdir = mix.path();
        window.show();
        QApplication::processEvents();
        QObject::connect(&window, &MainWindow::programEnded, [this] { ++ended; });
        std::ofstream(mix.file("tmsg.txt")) << "the last body, in clear";
    }
    std::string savedFolderLine() {
        std::string text, error;
        if (!readFile(prog.file("velk.ini"), text, error)) return "(no velk.ini)";
        return settingsFolderLine(text);
    }

    test::TempDir prog;
    test::TempDir mix;
    test::Fakes fakes;
    MainWindow window{fakes.services};
    MainModel& model = window.model();
    int ended = 0;
};

TEST_F(Closing, TheCloseButtonSavesAndWipes) {
    window.action("mnuqwipe")->trigger();
    keys::type(window.control<QComboBox>("from_addr")->lineEdit(), "nym");
    window.control<QAbstractButton>("cmdfrom")->click();  // an address list entry to keep

    EXPECT_TRUE(window.close());

    EXPECT_EQ(1, ended);
    EXPECT_EQ(mix.path(), savedFolderLine());
    EXPECT_FALSE(fs::exists(mix.file("tmsg.txt")));
    SettingsRecord saved;
    std::string text, error;
    ASSERT_TRUE(readFile(prog.file("velk.ini"), text, error));
    readSettingsText(text, saved);
    EXPECT_EQ(std::vector<std::string>{"nym"}, saved.from);
    EXPECT_TRUE(saved.quietWipe);
}

TEST_F(Closing, WithoutQuietWipeTheWipeAsksAsAtExit) {
    const std::string body = mix.file("tmsg.txt");
    fakes.prompter.expectAll({test::msg("File selected is " + body + "\r\n\r\nSure to wipe??",
                                        "Velk", Buttons::YesNo, Icon::Critical, Answer::Yes),
                              test::msg("file is  23 bytes long"), test::msg(body + " Wiped")});
    window.close();
    EXPECT_FALSE(fs::exists(body));
    EXPECT_EQ(1, ended);
}

TEST_F(Closing, TheEndOfTheSessionClosesTheWindowTheSameWay) {
    window.action("mnuqwipe")->trigger();
    // What the session manager's "die" sends, arriving while the program runs; the loop
    // ends with it, and the next one starts afresh.
    QTimer::singleShot(0, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    QTimer neverHang;
    QObject::connect(&neverHang, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    neverHang.start(20000);
    QCoreApplication::exec();
    EXPECT_EQ(1, ended);
    EXPECT_FALSE(fs::exists(mix.file("tmsg.txt")));
    EXPECT_EQ(mix.path(), savedFolderLine());
}

TEST_F(Closing, ATerminationSignalClosesTheWindowTheSameWay) {
    window.hide();  // each case below has a window of its own
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        test::Fakes own;
        MainWindow copy(own.services);
        copy.model().progdir = prog.path() + "/";
        copy.model().mmdir = mix.path();
        copy.model().mnuqwipe = true;
        int copyEnded = 0;
        QObject::connect(&copy, &MainWindow::programEnded, [&] { ++copyEnded; });
        copy.show();
        std::ofstream(mix.file("tmsg.txt")) << "the last body, in clear";
        fs::remove(prog.file("velk.ini"));

        // As the program sets it up: the request closes the window; its end ends the loop.
        const TerminationWatch watch([&copy] { copy.close(); });
        QObject::connect(&copy, &MainWindow::programEnded, [] { QCoreApplication::exit(0); });
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        QTimer neverHang;  // a signal that went astray fails the case instead of hanging it
        QObject::connect(&neverHang, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        neverHang.start(20000);
        QCoreApplication::exec();

        EXPECT_EQ(1, copyEnded);
        EXPECT_FALSE(fs::exists(mix.file("tmsg.txt")));
        EXPECT_EQ(mix.path(), savedFolderLine());
    }
    EXPECT_EQ(0, ended);
}

TEST_F(Closing, AfterExitTheWindowClosesWithoutRunningItAgain) {
    window.action("mnuqwipe")->trigger();
    window.action("exit")->trigger();
    ASSERT_EQ(1, ended);
    fs::remove(prog.file("velk.ini"));
    window.close();
    EXPECT_EQ(1, ended);
    EXPECT_FALSE(fs::exists(prog.file("velk.ini")));
}

}  // namespace
}  // namespace velk::ui
