// Clean Queue through the app's own boxes, answered with the keyboard and the mouse.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>

#include "client/commandline.h"
#include "queue/queueops.h"
#include "support/fakes.h"
#include "ui/system/qtprompter.h"
#include "ui/windows/mainwindow.h"
#include "widgetinput.h"

namespace velk::ui {
namespace {

// Plays the user: each box that comes up gets the next step of the script.
class User : public QObject {
  public:
    using Step = std::function<void(QWidget*)>;
    // The timer starts here, so a User must exist before the action is triggered: trigger() does
    // not return while a box is open, and the steps then run from the event loop of that box.
    explicit User(std::deque<Step> steps) : steps_(std::move(steps)) {
        connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start(5);
        clock_.start();
    }
    // A step leaves the script just before it runs, so true means that each step was handed a box,
    // not that its own checks passed.
    bool done() const { return steps_.empty(); }

  private:
    void look() {
        QWidget* box = QApplication::activeModalWidget();
        // A box the script has no answer for must not hang the suite.
        if (box && clock_.elapsed() > 20000) {
            // The limit counts from the construction of the User, not from the opening of this
            // box. Rejecting the dialog ends its exec(), so the blocked trigger() returns and the
            // test can go on to fail in the ordinary way.
            ADD_FAILURE() << "a box was left open: " << box->windowTitle().toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
            return;
        }
        // A poll every 5 ms can meet the same box again before it has closed. The "answered"
        // property keeps that box from using up the step meant for the next one.
        if (!box || !box->isVisible() || box->property("answered").toBool() || steps_.empty())
            return;
        box->setProperty("answered", true);
        // Taken off the script before it runs, so a poll that fires during the step finds the
        // following step at the front.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(box);
    }
    std::deque<Step> steps_;
    QTimer poll_;
    QElapsedTimer clock_;
};

// A failed ASSERT returns from this helper alone; the box then stays up until look() rejects it at
// the time limit.
void press(QWidget* box, QMessageBox::StandardButton which) {
    auto* message = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(message, nullptr);
    message->button(which)->click();
}

// ASSERT needs a function returning void, so a box of the wrong kind is recorded with EXPECT and
// gives null.
QLineEdit* field(QWidget* box) {
    auto* dialog = qobject_cast<QInputDialog*>(box);
    EXPECT_NE(dialog, nullptr);
    return dialog ? dialog->findChild<QLineEdit*>() : nullptr;
}

class CleanQueueDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        model.mmdir = model.curdir = "/opt/Mix Minion";
        prompter.setWindow(&window);
        prompter.setBeforeBox([this] { window.showModel(); });
        window.showModel();
        window.show();
    }
    // The order of the members matters: services is built from prompter and fakes, window from
    // services, and model is a reference into window.
    test::Fakes fakes;
    QtPrompter prompter;
    Services services{prompter, fakes.launcher, fakes.clipboard, fakes.clock};
    MainWindow window{services};
    MainModel& model = window.model();
};

TEST_F(CleanQueueDialogs, TheAgeForAllServersReachesTheCommandLine) {
    User user({
        [](QWidget* box) { press(box, QMessageBox::No); },
        [](QWidget* box) { keys::press(field(box), Qt::Key_Return, "\r"); },
        [](QWidget* box) {
            QLineEdit* age = field(box);
            EXPECT_EQ(age->text(), "60");
            // The prompt opens with 60 in it; with all of it selected the typing replaces it,
            // where otherwise 30 would be added to the old digits.
            age->selectAll();
            // The line break at the end accepts the prompt, as no further step closes it.
            keys::type(age, "30\n");
        },
    });
    window.action("cleanqueue")->trigger();
    EXPECT_TRUE(user.done());
    ASSERT_EQ(fakes.launcher.launches.size(), 1u);
    EXPECT_EQ(fakes.launcher.launches[0].commandLine,
              clientProgram("/opt/Mix Minion") + " clean-queue -d  30 ");
}

TEST_F(CleanQueueDialogs, ANamedServerIsToldAndNothingRuns) {
    const std::function<void(QLineEdit*)> typings[] = {
        [](QLineEdit* server) { keys::type(server, "frell\n"); },
        // A pasted name with a line break in it is one server too.
        [](QLineEdit* server) {
            // Pasting brings the line break in as part of the text, where typing it would have
            // accepted the prompt. Return then ends the entry on its own.
            QApplication::clipboard()->setText("fre\nll");
            server->setFocus();
            server->paste();
            keys::press(server, Qt::Key_Return, "\r");
        },
    };
    for (const auto& typing : typings) {
        QString told;
        // A fresh User for each way of typing gives it a full script and a new 20 second limit.
        User user({
            [](QWidget* box) { press(box, QMessageBox::No); },
            [&typing](QWidget* box) { typing(field(box)); },
            [&told](QWidget* box) {
                // The text is copied before Ok is pressed, while the box is still there to be
                // read.
                told = qobject_cast<QMessageBox*>(box)->text();
                press(box, QMessageBox::Ok);
            },
        });
        window.action("cleanqueue")->trigger();
        EXPECT_TRUE(user.done());
        EXPECT_EQ(displayText(kCleanOneServerText).toStdString(), told.toStdString());
        EXPECT_TRUE(fakes.launcher.launches.empty());
    }
}

TEST_F(CleanQueueDialogs, EscapeAtTheAgeLaunchesNothing) {
    User user({
        [](QWidget* box) { press(box, QMessageBox::No); },
        [](QWidget* box) { keys::press(field(box), Qt::Key_Return, "\r"); },
        [](QWidget* box) { keys::press(field(box), Qt::Key_Escape, ""); },
    });
    window.action("cleanqueue")->trigger();
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(fakes.launcher.launches.empty());
}

}  // namespace
}  // namespace velk::ui
