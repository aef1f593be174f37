// The Mixminion menu and Update Servers, the timer and Auto Update Servers, driven from the
// window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <functional>

#include "client/launcher.h"
#include "client/runner.h"
#include "core/files.h"
#include "queue/queueops.h"
#include "queue/updatetimer.h"
#include "ui/windows/mainwindow.h"
#include "windowprompter.h"

namespace velk::ui {
namespace {

using test::inputBox;
using test::msg;

using test::WindowPrompter;

class ServersFromWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(mix);
        test::installFakeClient(mix);
        std::string error;
        writePrivateFile(inFolder(mix, "servers.txt"), "frell:smtp relay\nnyx:relay\n", error);
        model.mmdir = model.curdir = mix;
        model.mnuqwipe = true;
        // An entry the client does not know, chosen in both boxes, so that a refresh which left a
        // list or its choice alone would show.
        model.cbofirsthop = {{"Auto", "old"}, "old"};
        model.cbolasthop = {{"Auto", "old"}, "old"};
        // Given here and not in the constructor because the prompter is built before the window:
        // services needs the prompter, and the window needs services.
        prompter.window = &window;
        prompter.awaitCommand("list-servers");
        window.showModel();
        window.show();
        QApplication::processEvents();
    }
    QComboBox* combo(const char* name) { return window.control<QComboBox>(name); }
    QStringList items(const char* name) {
        QStringList out;
        for (int i = 0; i < combo(name)->count(); ++i) out << combo(name)->itemText(i);
        return out;
    }
    // The timer's minute, as Qt would deliver it.
    void tick() { QMetaObject::invokeMethod(&window.timerupdateserver(), "timeout"); }
    // A running total over the whole test, not the count since the last check.
    int refreshes() { return static_cast<int>(prompter.callsOf("list-servers")); }

    test::TempDir parent;
    // The space in the folder name makes these tests also cover the passing of such a path to the
    // client.
    std::string mix = parent.file("Mix Minion");
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    WindowPrompter prompter{mix};
    test::Fakes fakes;
    Services services{prompter, *launcher, fakes.clipboard, fakes.clock};
    MainWindow window{services};
    MainModel& model = window.model();
};

TEST_F(ServersFromWindow, ButtonAndMenuEntryRebuildBothHopLists) {
    const std::function<void(MainWindow&)> ways[] = {
        [](MainWindow& w) { w.control<QPushButton>("cmdupdateservers")->click(); },
        [](MainWindow& w) { w.action("updservers")->trigger(); },
    };
    int expected = 0;
    for (const auto& way : ways) {
        // Text typed by the user must not outlive the refresh; the box has to return to Auto, both
        // the first time and when the lists are already up to date.
        combo("cbolasthop")->setEditText("typed");
        prompter.expect(msg(kWaitText, kWaitTitle));
        way(window);
        ++expected;
        EXPECT_EQ(refreshes(), expected);
        // nyx has no "smtp", so it is offered as a first hop and left out as a last one.
        EXPECT_EQ(items("cbolasthop"), (QStringList{"Auto", "frell"}));
        EXPECT_EQ(items("cbofirsthop"), (QStringList{"Auto", "frell", "nyx"}));
        EXPECT_EQ(combo("cbolasthop")->currentText(), "Auto");
        EXPECT_EQ(combo("cbofirsthop")->currentText(), "Auto");
    }
}

TEST_F(ServersFromWindow, TheTimerRunsOnlyOnceArmedAndThenFollowsTheMenu) {
    // Building and showing the window leaves the timer stopped; armTimer() is what starts it.
    EXPECT_FALSE(window.timerupdateserver().isActive());
    window.armTimer();
    EXPECT_TRUE(window.timerupdateserver().isActive());

    // On: the check mark is shown before the prompt asks for the interval.
    model.timerupdateserver = false;
    window.showModel();
    // Looks at the window from inside the prompt. Checks made after trigger() returned could not
    // tell whether the mark and the timer were on before the answer or came after it.
    prompter.atBox = [&](const Box& box) {
        if (box.title == kIntervalTitle) {
            EXPECT_TRUE(window.action("mnuautoupdateservers")->isChecked());
            EXPECT_TRUE(window.timerupdateserver().isActive());
        }
    };
    prompter.expect(inputBox(kIntervalPrompt, kIntervalTitle, "20"));
    window.action("mnuautoupdateservers")->trigger();
    EXPECT_TRUE(window.action("mnuautoupdateservers")->isChecked());
    EXPECT_TRUE(window.timerupdateserver().isActive());
    EXPECT_EQ(model.updinterval, 20);

    // A refused interval takes both back.
    window.action("mnuautoupdateservers")->trigger();
    EXPECT_FALSE(window.action("mnuautoupdateservers")->isChecked());
    EXPECT_FALSE(window.timerupdateserver().isActive());
    // The second box is the refusal of 721, after which the check mark and the timer go back to
    // off.
    prompter.expectAll({inputBox(kIntervalPrompt, kIntervalTitle, "721"), msg(kIntervalRefused)});
    window.action("mnuautoupdateservers")->trigger();
    EXPECT_FALSE(window.action("mnuautoupdateservers")->isChecked());
    EXPECT_FALSE(window.timerupdateserver().isActive());
    // The refused number stays in the model; the mark and the timer are what is taken back.
    EXPECT_EQ(model.updinterval, 721);
}

TEST_F(ServersFromWindow, TicksRefreshOnTheIntervalButNotInsideAnotherActionsBox) {
    model.updinterval = 20;
    // Two short of the interval of 20: the first tick makes 19 and must not refresh, and the
    // second makes 20 and would be due.
    model.updticks = 18;
    window.armTimer();
    tick();
    EXPECT_EQ(model.updticks, 19);
    EXPECT_EQ(refreshes(), 0);

    // The minute that makes it due comes while the interval prompt is open: it only counts.
    prompter.atBox = [&](const Box& box) {
        if (box.title == kIntervalTitle) tick();
    };
    // Just the interval prompt is expected. A refresh started by the tick inside it would bring up
    // the wait box as well.
    prompter.expectAll({inputBox(kIntervalPrompt, kIntervalTitle, "20")});
    window.action("mnuautoupdateservers")->trigger();
    EXPECT_EQ(model.updticks, 20);
    EXPECT_EQ(refreshes(), 0);

    // Cleared so that the hook does not tick again from a later box.
    prompter.atBox = nullptr;
    // This wait box is raised by a tick and not by an entry the user chose, so it is expected
    // through unbiddenBox().
    prompter.expect(test::unbiddenBox(msg(kWaitText, kWaitTitle)));
    tick();
    // The count already stood at 20, so the refresh held back by the prompt runs on the next
    // minute instead of being lost. It then starts again from 0.
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(model.updticks, 0);
    EXPECT_EQ(items("cbolasthop"), (QStringList{"Auto", "frell"}));
    EXPECT_EQ(combo("cbolasthop")->currentText(), "Auto");
}

TEST_F(ServersFromWindow, QueueEntriesReachTheClientAndTheBody) {
    using Args = std::vector<std::string>;
    std::string error;
    writePrivateFile(inFolder(mix, "queue.txt"), " 1 packets for 'nyx' (oldest is 3 days old)\n",
                     error);
    auto* body = window.control<QTextEdit>("msg_body");
    body->setPlainText("typed");
    // The body is rebuilt from bodytext with the client's lines added, so "kept" stays and the
    // "typed" set in the editor disappears.
    model.bodytext = "kept\r\n";
    // The wait box must now hold until inspect-queue has run, in place of the list-servers set up
    // in SetUp.
    prompter.awaitCommand("inspect-queue");
    prompter.expect(msg(kWaitText, kWaitTitle));
    window.action("inspectqueue")->trigger();
    EXPECT_EQ(body->toPlainText(), "kept\n1 packets for 'nyx' (oldest is 3 days old)\n");

    // No to the first question leads to the prompt for one server.
    prompter.expectAll({msg(kFlushText, kFlushTitle, Buttons::YesNo, Icon::None, Answer::No),
                        inputBox(kFlushServerPrompt, kFlushServerTitle, "my server")});
    window.action("flushqueue")->trigger();
    // The name with a space arrives as a single argument. The last call is taken because the
    // record grows through the test.
    EXPECT_EQ(test::waitForCall(mix, "flush").back().args, (Args{"flush", "my server"}));

    // Yes means all servers and cleans with an age of 60 days, with no prompt for the number.
    prompter.expect(msg(kCleanText, kCleanTitle, Buttons::YesNo, Icon::None, Answer::Yes));
    window.action("cleanqueue")->trigger();
    EXPECT_EQ(test::waitForCall(mix, "clean-queue").back().args, (Args{"clean-queue", "-d", "60"}));

    // Reaches the client as "*5" below, which shows that text typed over the list is used and
    // survives the showModel() that follows.
    combo("cbohopselect")->setEditText("5");
    window.control<QAbstractButton>("chkqueueonly")->click();
    model.cbofirsthop.text = model.cbolasthop.text = "Auto";
    window.showModel();
    window.action("createdummymsgs")->trigger();
    // A dummy packet goes to "drop" with no subject and no message file. The ticked chkqueueonly
    // adds --queue at the end.
    EXPECT_EQ(test::waitForCall(mix, "send").back().args,
              (Args{"send", "-D", "no", "-t", "drop", "-P", "*5", "--queue"}));
}

}  // namespace
}  // namespace velk::ui
