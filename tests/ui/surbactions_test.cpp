// Create SURB and Inspect SURB, driven from the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>

#include "client/launcher.h"
#include "client/runner.h"
#include "surb/surbcreate.h"
#include "surb/surbfolder.h"
#include "surb/surbinspect.h"
#include "ui/windows/mainwindow.h"
#include "widgetinput.h"
#include "windowprompter.h"

namespace velk::ui {
namespace {

using test::inputBox;
using test::msg;

// Plays out a user's reply-block work on a real MainWindow, with a fake client installed in a
// temporary folder. SetUp points the model at the two folders before the window shows it. A test
// then queues the boxes it expects on the prompter, operates the controls by name, and reads the
// result from the lists, the model and the message body. The queue has to be filled before the
// click or trigger, because the whole exchange runs inside that call.
class SurbFromWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(prog + "surbs");
        std::filesystem::create_directory(mix);
        test::installFakeClient(mix);
        model.progdir = prog;
        model.mmdir = model.curdir = mix;
        model.mnuqwipe = true;
        model.mnunoremind = true;
        model.surbfile.folder = model.includefile.folder = surbFolder(model);
        // The prompter is built before the window, since services refers to it, so it can only
        // learn of the window here.
        prompter.window = &window;
        window.showModel();
        window.show();
        QApplication::processEvents();
    }
    // Rows are returned in list order, so comparing them with a QStringList checks their number
    // and order too.
    QStringList listed(const char* name) {
        QStringList out;
        auto* list = window.control<QListWidget>(name);
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    // Members are built in this order and each relies on earlier ones: the folders come first,
    // then what services refers to, then the window that takes services.
    test::TempDir parent;
    std::string prog = parent.file("my velk") + "/";
    std::string mix = parent.file("Mix Minion");
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    test::WindowPrompter prompter{mix};
    test::Fakes fakes;
    Services services{prompter, *launcher, fakes.clipboard, fakes.clock};
    MainWindow window{services};
    MainModel& model = window.model();
};

TEST_F(SurbFromWindow, CreatedSurbIsListedAndItsInspectionLandsInTheBody) {
    auto* hops = window.control<QComboBox>("cbohopselect");
    // With the old text selected, the typed 3 replaces it; the summary box below then reads "3
    // Random hops".
    hops->lineEdit()->selectAll();
    keys::type(hops->lineEdit(), "3");
    prompter.awaitCommand("generate-surbs");
    prompter.expectAll(
        {inputBox(surbNamePrompt(model), kSurbNameTitle, "mine"),
         inputBox(kSurbAddressPrompt, kSurbAddressTitle, "me@example.org"),
         inputBox(kSurbIdentityPrompt, kSurbIdentityTitle, "My Nym"),
         inputBox(kSurbCountPrompt, kSurbCountTitle, "2"),
         msg("This surb will be stored in " + prog +
                 "surbs/mine.srb\r\nThe Identity is: My Nym\r\nIt's destination address "
                 "is:me@example.org\r\nThe path will be: 3 Random hops, \r\nThere will be 2 "
                 "Reply blocks generated.",
             kSurbSummaryTitle, Buttons::OkCancel, Icon::Information),
         msg(kConsoleWaitText, kWaitTitle)});

    window.control<QPushButton>("cmdmakesurb")->click();

    EXPECT_EQ(listed("surbfile"), QStringList{"mine.srb"});
    EXPECT_EQ(listed("includefile"), QStringList{"mine.srb"});
    EXPECT_EQ(prompter.callsOf("generate-surbs"), 1u);

    // Choose it for replying, then inspect it.
    window.control<QCheckBox>("chksurb")->click();
    window.control<QListWidget>("surbfile")->setCurrentRow(0);
    // Inspection works on this choice, so the test stops here if the row did not reach the model.
    ASSERT_EQ(model.replysurb, "mine.srb");
    auto* body = window.control<QTextEdit>("msg_body");
    prompter.awaitCommand("inspect-surbs");
    prompter.expect(msg(kWaitText, kWaitTitle));

    window.action("inspectsurb")->trigger();

    const QString shown = body->toPlainText();
    EXPECT_TRUE(shown.startsWith("==== " + QString::fromStdString(prog) +
                                 "surbs/mine.srb\nReply block hash: "))
        << shown.toStdString();
    // Two blocks were asked for, so each field appears twice; the leading newline counts it only
    // at the start of a line.
    EXPECT_EQ(shown.count("\nUsed: no"), 2);
    EXPECT_EQ(shown.count("\nExpires at: "), 2);
}

TEST_F(SurbFromWindow, InspectWithoutAChosenSurbSaysSo) {
    prompter.expect(msg(kNoSurbSelected));
    window.action("inspectsurb")->trigger();
    EXPECT_EQ(window.control<QTextEdit>("msg_body")->toPlainText(), "");
}

}  // namespace
}  // namespace velk::ui
