// Hidden sends watched by the window's launcher: the window goes on while the client runs,
// and a failed run gives the message back into the widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "client/launcher.h"
#include "core/files.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "ui/system/watchinglauncher.h"
#include "ui/windows/mainwindow.h"
#include "widgetinput.h"

namespace velk::ui {
namespace {

using test::msg;

// Clicks the send button of a real window whose launcher starts a fake client, then looks at the
// widgets and the boxes once the run has ended. The word in mode.txt sets how the client behaves,
// so it is written before the click. The end of a run goes from the launcher through the wrapper
// given to setAround into the window's runReport. That needs Qt events, so the tests wait with
// settle, which keeps them flowing.
class WatchedSend : public ::testing::Test {
  protected:
    void SetUp() override {
        test::installFakeClient(mix.path());
        model.progdir = prog.path() + kSep;
        model.mmdir = model.curdir = mix.path();
        model.cbom2n = {{"None"}, "None"};
        model.cbohopselect.text = "6";
        model.cbofirsthop.text = model.cbolasthop.text = "Auto";
        model.mnuqwipe = true;
        launcher.setAround(
            [this](std::function<void()> report) { window.runReport(std::move(report)); });
        window.showModel();
        window.show();
        QApplication::processEvents();
        // Typed into the widgets after showModel, so the message takes the same way into the model
        // as a user's would.
        keys::type(combo("to_addr")->lineEdit(), "bob@example.org");
        keys::type(window.control("subject"), "Hi Bob");
        keys::type(window.control("msg_body"), "First line\nSecond line");
    }
    // A run a failed case left behind would outlive the test.
    void TearDown() override {
        // Done while the window and the prompter still stand, as ending a run may bring its
        // report. kill only asks for the end, so waitForFinished has to follow.
        for (QProcess* run : launcher.running()) {
            run->kill();
            run->waitForFinished();
        }
    }
    // The temporary stream closes at the end of the statement, so the word is on disk before the
    // next click.
    void mode(const char* word) { std::ofstream(mix.file("mode.txt")) << word << "\n"; }
    QComboBox* combo(const char* name) { return window.control<QComboBox>(name); }
    QString body() { return window.control<QTextEdit>("msg_body")->toPlainText(); }
    bool settle(const std::function<bool()>& done) {
        return test::waitFor([&] {
            QApplication::processEvents();
            return done();
        });
    }

    test::TempDir prog;
    test::TempDir mix;
    // Outlives window, which the report wrapper uses; TearDown therefore ends the runs before
    // either goes.
    WatchingLauncher launcher{makeSystemLauncher(false)};
    test::Fakes fakes;
    Services services{fakes.prompter, launcher, fakes.clipboard, fakes.clock};
    MainWindow window{services};
    MainModel& model = window.model();
};

const std::string kLoud =
    "The Mixminion client did not take the message.\r\n\r\n" + test::kLoudFailure;

TEST_F(WatchedSend, AFailedRunPutsTheMessageBackIntoTheWidgets) {
    mode("fail-loudly");
    // Scripted before the click, since the report may come as soon as events are handled.
    fakes.prompter.expect(test::unbiddenBox(msg(kLoud + "\r\n\r\nThe message is back in the form.",
                                                kProgramTitle, Buttons::Ok, Icon::Critical)));
    window.control<QAbstractButton>("sendmsg")->click();
    EXPECT_EQ(QString(), body());  // cleared at once, as before
    ASSERT_TRUE(settle([&] { return fakes.prompter.done(); }));
    EXPECT_EQ(QString("bob@example.org"), combo("to_addr")->currentText());
    EXPECT_EQ(QString("Hi Bob"), window.control<QLineEdit>("subject")->text());
    EXPECT_EQ(QString("First line\nSecond line"), body());
}

TEST_F(WatchedSend, TheWindowAnswersWhileTheClientHangs) {
    mode("hang");
    window.control<QAbstractButton>("sendmsg")->click();
    ASSERT_TRUE(settle([&] { return fileExists(mix.file("hanging")); }));
    // The client runs on; the user writes the next message meanwhile.
    keys::type(window.control("msg_body"), "Next one");
    EXPECT_EQ("Next one", window.model().msg_body);  // taken when asked for
    // The body holds "Next one" by now, so the report asks before it overwrites, where an
    // untouched form gets its message back with a plain Ok box. The scripted Yes is why the first
    // message replaces "Next one" below.
    fakes.prompter.expect(test::unbiddenBox(test::defaulting(
        msg("The Mixminion client did not take the message.\r\n\r\n"
            "Mixminion version 0.0.8alpha3\r\n"
            "This software is for testing purposes only.  Anonymity is not guaranteed.\r\n\r\n"
            "The client was stopped before it finished.\r\n\r\n"
            "You have typed into the form since. Put the message back in its place?",
            kProgramTitle, Buttons::YesNo, Icon::Critical, Answer::Yes),
        DefaultButton::None)));
    const QList<QProcess*> runs = launcher.running();
    ASSERT_EQ(1, runs.size());
    runs.front()->kill();
    ASSERT_TRUE(settle([&] { return fakes.prompter.done(); }));
    EXPECT_EQ(QString("First line\nSecond line"), body());
}

TEST_F(WatchedSend, AGoodRunShowsNothing) {
    window.control<QAbstractButton>("sendmsg")->click();
    // The launcher may still list a process that has ended, so the state decides; an empty list
    // counts as settled too.
    ASSERT_TRUE(settle([&] {
        for (QProcess* run : launcher.running())
            if (run->state() != QProcess::NotRunning) return false;
        return true;
    }));
    EXPECT_TRUE(fakes.prompter.shown.empty());
    EXPECT_EQ(QString(), body());
}

}  // namespace
}  // namespace velk::ui
