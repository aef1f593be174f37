// A close that arrives while another action waits in one of its boxes (the termination signal,
// the session's end): the exit steps run once that action is done, never under it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "client/launcher.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/scratchfiles.h"
#include "core/settings.h"
#include "ui/modal.h"
#include "session/config.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "support/peekprompter.h"
#include "ui/windows/mainwindow.h"
#include "ui/system/qtprompter.h"
#include "ui/system/termination.h"
#include "ui/widgetinput.h"

namespace velk::ui {
namespace {

using test::msg;

class CloseInABox : public ::testing::Test {
  protected:
    void SetUp() override {
        test::installFakeClient(mix.path());
        model.progdir = prog.path() + "/";
        model.mmdir = model.curdir = mix.path();
        model.mnuqwipe = true;
        QObject::connect(&window, &MainWindow::programEnded, [this] { ++ended; });
        window.showModel();
        window.show();
        QApplication::processEvents();
    }
    SettingsRecord saved() {
        SettingsRecord record;
        std::string text, error;
        EXPECT_TRUE(readFile(prog.file("velk.ini"), text, error)) << error;
        readSettingsText(text, record);
        return record;
    }
    // The window is closed as the termination watch closes it, while `text`'s box is up.
    void closeAtBox(const std::string& text) {
        peek.onBox = [this, text](const Box& box) -> std::optional<Answer> {
            if (box.text == text) {
                window.close();
                endedInTheBox = ended;
            }
            return std::nullopt;
        };
    }

    test::TempDir prog;
    test::TempDir mix;
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    test::Fakes fakes;
    test::PeekingPrompter peek{fakes.prompter};
    Services services{peek, *launcher, fakes.clipboard, fakes.clock};
    MainWindow window{services};
    MainModel& model = window.model();
    int ended = 0;
    int endedInTheBox = -1;
};

TEST_F(CloseInABox, TheDialogsSavedSettingsOutliveACloseAtItsRestartBox) {
    model.to_addr.entries = {"only.in@the.window"};
    fakes.prompter.expect(msg(kUpdateText, kUpdateTitle));
    closeAtBox(kUpdateText);
    modal::whenShown([](QWidget* dialog) {
        keys::type(dialog->findChild<QLineEdit*>(QStringLiteral("sigText1")), "-- a nym");
        dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    window.action("helpconfig")->trigger();

    EXPECT_EQ(1, ended);
    const SettingsRecord back = saved();
    EXPECT_EQ("-- a nym", back.sigline1);
    EXPECT_TRUE(back.to.empty());
}

TEST_F(CloseInABox, AtARefreshsWaitPromptTheExitWaitsForTheRefresh) {
    std::string error;
    ASSERT_TRUE(writePrivateFile(mix.file("servers.txt"), "frell:smtp relay\n", error));
    fakes.prompter.expect(msg(kWaitText, kWaitTitle));
    closeAtBox(kWaitText);
    peek.onBox = [this, inner = peek.onBox](const Box& box) -> std::optional<Answer> {
        if (box.text == kWaitText) {
            EXPECT_FALSE(test::waitForCall(mix.path(), "list-servers").empty());
        }
        return inner(box);
    };
    window.control<QPushButton>("cmdupdateservers")->click();

    EXPECT_EQ(0, endedInTheBox);
    EXPECT_EQ(1, ended);
    // Saved after the refresh, and nothing of it left behind.
    EXPECT_EQ("Auto", saved().lasthop);
    EXPECT_EQ((std::vector<std::string>{"Auto", "frell"}), saved().lasthops);
    for (const char* name : kScratchFiles) EXPECT_FALSE(fileExists(mix.file(name))) << name;
}

// With the program's own boxes: the session's end as Qt delivers it, and a termination signal
// as the program takes it. Each closes the wait prompt (its OK); the refresh reads its capture,
// and only then does the window leave, with the new lists saved and the scratch files gone.
class CloseInARealBox : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        test::installFakeClient(mix.path());
        std::string error;
        ASSERT_TRUE(writePrivateFile(mix.file("servers.txt"), "frell:smtp relay\n", error));
        prompter.setWindow(&window);
        window.model().progdir = prog.path() + "/";
        window.model().mmdir = window.model().curdir = mix.path();
        window.model().mnuqwipe = true;
        QObject::connect(&window, &MainWindow::programEnded, [this] { ++ended; });
        window.showModel();
        window.show();
    }

    test::TempDir prog, mix;
    QtPrompter prompter;
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    test::Fakes fakes;
    Services services{prompter, *launcher, fakes.clipboard, fakes.clock};
    MainWindow window{services};
    int ended = 0;
};

TEST_P(CloseInARealBox, AtAWaitPromptTheRefreshFinishesFirst) {
    const bool signal = std::string(GetParam()) == "SIGTERM";
    const TerminationWatch watch([this] { window.leaveOnRequest(); });
    modal::whenShown([&](QWidget*) {
        EXPECT_FALSE(test::waitForCall(mix.path(), "list-servers").empty());
        if (signal) {
            std::raise(SIGTERM);
        } else {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        }
    });
    QTimer::singleShot(0, [&] { window.control<QPushButton>("cmdupdateservers")->click(); });
    QObject::connect(&window, &MainWindow::programEnded, [] { QCoreApplication::exit(0); });
    bool hung = false;
    QTimer neverHang;  // a box left waiting for an answer fails the case instead of hanging it
    QObject::connect(&neverHang, &QTimer::timeout, [&hung] {
        hung = true;
        QCoreApplication::exit(1);
    });
    neverHang.start(10000);
    QCoreApplication::exec();
    EXPECT_FALSE(hung);

    EXPECT_EQ(1, ended);
    SettingsRecord back;
    std::string text, error;
    ASSERT_TRUE(readFile(prog.file("velk.ini"), text, error)) << error;
    readSettingsText(text, back);
    EXPECT_EQ((std::vector<std::string>{"Auto", "frell"}), back.lasthops);
    for (const char* name : kScratchFiles) EXPECT_FALSE(fileExists(mix.file(name))) << name;
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseInARealBox, ::testing::Values("session end", "SIGTERM"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param) == "SIGTERM" ? "Signal" : "SessionEnd";
                         });

}  // namespace
}  // namespace velk::ui
