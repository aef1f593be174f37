// The configuration dialog driven as a user would: typing, pasting, the Options menu, the
// folder list, OK and Cancel, and what reaches velk.ini.
#include "ui/windows/configdialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/gateways.h"
#include "core/platform.h"
#include "core/scratchfiles.h"
#include "support/fakeclient_helpers.h"
#include "support/fakes.h"
#include "ui/modal.h"
#include "ui/widgetinput.h"
#include "ui/windows/foldertree.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

using velk::test::inputBox;
using velk::test::msg;

// Works the configuration dialog through its real widgets, with one temporary folder as the
// program folder, another as the client folder, and a scripted prompter that answers its boxes. A
// test writes any starting velk.ini first, builds the dialog, edits it, scripts the boxes its next
// step will raise, then presses a button and reads the files back from disk. Direct tests hand the
// dialog a bare model; the last two go through the main window's Help menu, where the dialog is
// modal and a callback set beforehand must answer it.
class ConfigDialogTest : public ::testing::Test {
  protected:
    // The program folder takes a trailing slash and the current folder none: tests compare
    // mix.path() as it stands with the path the folder list gives back.
    void SetUp() override {
        main.progdir = prog.path() + "/";
        main.curdir = mix.path();
    }
    // Uses EXPECT because gtest's fatal assertions need a void function; a failed read is
    // therefore reported and the test goes on.
    std::string fileText() {
        std::string text, error;
        EXPECT_TRUE(readFile(prog.file("velk.ini"), text, error)) << error;
        return text;
    }
    // Binary mode keeps the line ends of settingsText as they are, and the temporary stream closes
    // with the statement, so the file is complete before a dialog reads it.
    void writeIni(const SettingsRecord& record) {
        std::ofstream(prog.file("velk.ini"), std::ios::binary) << settingsText(record);
    }
    // Lines count from 1, so n = 2 looks up "sigText2"; a number without a box gives null, which
    // callers do not check.
    QLineEdit* sig(ConfigDialog& d, int n) {
        return d.findChild<QLineEdit*>(QStringLiteral("sigText%1").arg(n));
    }
    QLineEdit* gateway(ConfigDialog& d, int n) {
        return d.findChild<QLineEdit*>(QStringLiteral("gwText%1").arg(n));
    }
    // click() runs the dialog's handlers before it returns, so any box OK will raise must be
    // scripted before this call.
    void clickOk(ConfigDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    }

    velk::test::TempDir prog;
    velk::test::TempDir mix;
    velk::test::Fakes fakes;
    MainModel main;
};

TEST_F(ConfigDialogTest, ItOpensWithItsCaptionSizeAndTheCurrentFolderInTheList) {
    ConfigDialog dialog(main, fakes.services);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Velk Configuration");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal limits leave no room to resize, which goes with the absent maximize button.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    auto* mixdir = dialog.findChild<QTreeView*>(QStringLiteral("mixdir"));
    EXPECT_EQ(dialog.folders().path(mixdir->currentIndex()), mix.path());
    // Showing the folder is not choosing it.
    EXPECT_EQ(dialog.config().record.mmdir, "");
    auto* drives = dialog.findChild<QComboBox*>(QStringLiteral("mmdrive"));
    // The number of drives depends on the system, so only one is required; the selected one must
    // be the root in native form.
    ASSERT_GE(drives->count(), 1);
    EXPECT_EQ(drives->currentText(), QDir::toNativeSeparators(QDir::rootPath()));
    QStringList items;
    for (QAction* a : dialog.findChildren<QAction*>()) items << a->text();
    EXPECT_TRUE(items.contains("quiet wipe"));
    EXPECT_TRUE(items.contains("AutoKill Sent Surbs"));
}

// Sixty folders ahead of the current folder in its parent push it out of view unless the list
// scrolls to it.
TEST_F(ConfigDialogTest, TheCurrentFolderIsInViewOnceTheListHasLoaded) {
    velk::test::TempDir parent;
    // Three-digit numbers keep the names a100 to a159, all of them sorting ahead of "zz".
    for (int i = 100; i < 160; ++i)
        std::filesystem::create_directory(velk::test::u8path(parent.file("a" + std::to_string(i))));
    const std::string folder = parent.file("zz");
    std::filesystem::create_directory(velk::test::u8path(folder));
    main.curdir = folder;

    ConfigDialog dialog(main, fakes.services);
    dialog.show();
    auto* mixdir = dialog.findChild<QTreeView*>(QStringLiteral("mixdir"));
    const QModelIndex current = mixdir->currentIndex();
    EXPECT_EQ(dialog.folders().path(current), folder);
    // The list loads and scrolls while events run, so this polls for up to 30 seconds and returns
    // as soon as the whole row lies inside the viewport.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return mixdir->viewport()->rect().contains(mixdir->visualRect(current)); }, 30000));
    EXPECT_EQ(dialog.config().record.mmdir, "");  // showing it is not choosing it
}

TEST_F(ConfigDialogTest, AltOOpensTheOptionsMenu) {
    ConfigDialog dialog(main, fakes.services);
    dialog.show();
    // Qt matches a menu's Alt key only in the active window, so activation has to be processed
    // before the key is sent.
    dialog.activateWindow();
    QApplication::processEvents();
    auto* options = dialog.findChild<QMenu*>(QStringLiteral("options"));
    ASSERT_NE(nullptr, options);
    EXPECT_EQ("&Options", options->title().toStdString());
    QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(options, QApplication::activePopupWidget());
    // An open popup holds the keyboard and mouse, so it is closed before the dialog is destroyed.
    options->close();
}

TEST_F(ConfigDialogTest, TypedAndPastedSignatureLinesTheMarksAndTheFolderReachTheFile) {
    velk::test::installFakeClient(mix.path());
    SettingsRecord saved = configStartRecord();
    saved.mmdir = mix.path();
    // The dialog is given no edit for this list; it is here to show that OK carries the file's
    // other settings over.
    saved.from = {"Anon User"};
    // Starting with this mark on and quiet wipe off lets one trigger of each prove both directions
    // of the change.
    saved.autokillSent = true;
    writeIni(saved);
    const std::string chosen = inFolder(mix.path(), "other client");
    std::filesystem::create_directory(chosen);

    ConfigDialog dialog(main, fakes.services);
    dialog.show();
    EXPECT_TRUE(dialog.action("mnuakillsent")->isChecked());
    keys::type(sig(dialog, 1), "-- ");
    // Mixes a CR LF break with a bare LF, so both kinds are tried on a box that holds one line.
    QApplication::clipboard()->setText("first\r\nsecond\nthird");
    sig(dialog, 2)->setFocus();
    sig(dialog, 2)->paste();
    keys::type(sig(dialog, 3), "three");
    dialog.action("mnuakillsent")->trigger();
    dialog.action("mnuqwipe")->trigger();
    auto* mixdir = dialog.findChild<QTreeView*>(QStringLiteral("mixdir"));
    // Unlike the folder shown at opening, a change of the current row counts as a choice and must
    // reach the file's folder line.
    mixdir->setCurrentIndex(dialog.folders().find(chosen));

    fakes.prompter.expect(msg(kUpdateText, kUpdateTitle));
    clickOk(dialog);

    EXPECT_TRUE(dialog.endedProgram());
    SettingsRecord back;
    readSettingsText(fileText(), back);
    EXPECT_EQ(settingsFolderLine(fileText()), chosen);
    EXPECT_EQ(back.sigline1, "-- ");
    EXPECT_EQ(back.sigline3, "three");
    // The pasted lines stay on their line of the file, and the file keeps its shape.
    EXPECT_EQ(back.sigline2.find_first_of("\r\n"), std::string::npos) << back.sigline2;
    EXPECT_NE(back.sigline2.find("first"), std::string::npos);
    EXPECT_EQ(back.firsthop, "Auto");
    EXPECT_FALSE(back.autokillSent);
    EXPECT_TRUE(back.quietWipe);
    EXPECT_EQ(back.from, std::vector<std::string>{"Anon User"});
}

TEST_F(ConfigDialogTest, TheGatewayBoxesShowTheBuiltInDomainsAndWhatIsTypedReachesTheirFile) {
    ConfigDialog dialog(main, fakes.services);
    dialog.show();
    const auto builtIn = builtInGatewayDomains();
    for (int n = 1; n <= 4; ++n) {
        QLineEdit* box = gateway(dialog, n);
        ASSERT_NE(box, nullptr) << n;
        // A built-in domain appears only as the placeholder, so an untouched box stays empty and
        // is not saved as a typed domain.
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(box->placeholderText(), QString::fromStdString(builtIn[n - 1]));
        // The corner is mapped into the dialog's coordinates because the dialog cannot be enlarged
        // to reveal a box that falls outside it.
        EXPECT_TRUE(dialog.rect().contains(box->mapTo(&dialog, box->rect().bottomRight())));
    }
    // A blank inside the domain makes OK refuse: the alert names entry 2, the dialog stays open
    // and gateways.ini is not created.
    keys::type(gateway(dialog, 2), "gw two.example.org");
    fakes.prompter.expect(
        msg("The domain for gateway entry 2 holds a blank.\r\n\r\nType what "
            "follows the \"@\" of the gateway's address, such as "
            "mail2news.example.org, or leave the box empty for the built-in "
            "gateway.",
            "Configuration Alert", Buttons::Ok, Icon::Critical));
    clickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(fileExists(prog.file("gateways.ini")));

    gateway(dialog, 2)->clear();
    keys::type(gateway(dialog, 2), "gw2.example.org");
    // The pasted line end must be dropped; kept, it would add a line to the file compared below.
    keys::paste(gateway(dialog, 4), "gw4.example.org\r\n");
    fakes.prompter.expect(msg(kUpdateText, kUpdateTitle));
    clickOk(dialog);
    EXPECT_TRUE(dialog.endedProgram());
    std::string text, error;
    ASSERT_TRUE(readFile(prog.file("gateways.ini"), text, error)) << error;
    EXPECT_EQ(text, "\r\ngw2.example.org\r\n\r\ngw4.example.org\r\n");
}

TEST_F(ConfigDialogTest, CancelAfterEditsLeavesTheFileAsItWas) {
    SettingsRecord saved = configStartRecord();
    saved.mmdir = "/no/such/client";
    saved.sigline1 = "kept";
    writeIni(saved);
    const std::string before = fileText();
    // The saved folder does not exist, so the alert comes up while the dialog opens and has to be
    // scripted before it is built.
    fakes.prompter.expect(msg(kConfigAlertText, kConfigAlertTitle, Buttons::Ok, Icon::Critical));
    ConfigDialog dialog(main, fakes.services);
    dialog.show();
    EXPECT_EQ(sig(dialog, 1)->text(), "kept");
    sig(dialog, 1)->clear();
    keys::type(sig(dialog, 1), "changed");
    // A menu mark is changed as well as a text line, so Cancel has to discard both kinds of edit.
    dialog.action("mnuupdatestartup")->trigger();

    dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.endedProgram());
    EXPECT_EQ(fileText(), before);
}

// Neither button is the default, so Return in a line presses nothing; on a focused button it
// presses that button, as in every other box. The keypad's Enter is the same key.
TEST_F(ConfigDialogTest, ReturnPressesTheFocusedButtonAndNothingInALine) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
        // Qt reports the keypad's Enter with the keypad modifier, so the simulated key carries it
        // too.
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        {
            // This dialog lives in its own scope and is gone before the next one opens for the OK
            // button.
            ConfigDialog dialog(main, fakes.services);
            dialog.show();
            QTest::keyClick(sig(dialog, 1), key, modifiers);
            QTest::keyClick(gateway(dialog, 1), key, modifiers);
            EXPECT_TRUE(dialog.isVisible());
            QTest::keyClick(dialog.findChild<QPushButton*>(QStringLiteral("CancelButton")), key,
                            modifiers);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            EXPECT_FALSE(dialog.endedProgram());
        }
        ConfigDialog dialog(main, fakes.services);
        dialog.show();
        fakes.prompter.expect(msg(kUpdateText, kUpdateTitle));
        QTest::keyClick(dialog.findChild<QPushButton*>(QStringLiteral("OKButton")), key, modifiers);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.endedProgram());
        // The next round opens on no settings again.
        std::filesystem::remove(prog.file("velk.ini"));
    }
}

TEST_F(ConfigDialogTest, TheIntervalPromptSetsTheMarkAndTheMinutesWritten) {
    ConfigDialog dialog(main, fakes.services);
    dialog.show();
    // The box is answered with 2, which is taken as hours.
    fakes.prompter.expect(inputBox(kConfigIntervalPrompt, kConfigIntervalTitle, "2"));
    dialog.action("mnuautoupdateservers")->trigger();
    EXPECT_TRUE(dialog.action("mnuautoupdateservers")->isChecked());

    // Both boxes belong to the second trigger below: 13 is refused with a message and the mark
    // stays off.
    fakes.prompter.expectAll(
        {inputBox(kConfigIntervalPrompt, kConfigIntervalTitle, "13"), msg(kConfigIntervalRefused)});
    dialog.action("mnuautoupdateservers")->trigger();  // off, no prompt
    EXPECT_FALSE(dialog.action("mnuautoupdateservers")->isChecked());
    dialog.action("mnuautoupdateservers")->trigger();  // on again, refused
    EXPECT_FALSE(dialog.action("mnuautoupdateservers")->isChecked());

    fakes.prompter.expect(inputBox(kConfigIntervalPrompt, kConfigIntervalTitle, "2"));
    dialog.action("mnuautoupdateservers")->trigger();
    fakes.prompter.expect(msg(kUpdateText, kUpdateTitle));
    clickOk(dialog);
    SettingsRecord back;
    readSettingsText(fileText(), back);
    // The file holds minutes: the accepted answer of 2 hours gives 2 * 60 = 120.
    EXPECT_EQ(back.updinterval, 120);
    EXPECT_TRUE(back.autoUpdateServers);
    EXPECT_TRUE(back.timerEnabled);
}

TEST_F(ConfigDialogTest, OkFromTheHelpMenuEndsTheProgramWithoutTheWindowsOwnSave) {
    MainWindow window(fakes.services);
    bool ended = false;
    QObject::connect(&window, &MainWindow::programEnded, [&] { ended = true; });
    window.model().progdir = prog.path() + "/";
    window.model().mmdir = mix.path();
    // With quiet wipe on, the exit wipes without asking, so the update box is the only one to
    // script.
    window.model().mnuqwipe = true;
    // This address exists only in the window's model. Finding it in velk.ini would mean the window
    // had saved its own settings over those the dialog wrote.
    window.model().to_addr.entries = {"only.in@the.window"};
    std::ofstream(inFolder(mix.path(), "tmsg.txt")) << "message text";
    window.show();

    fakes.prompter.expect(msg(kUpdateText, kUpdateTitle));
    // Must be set before the trigger, which does not return until the modal dialog has closed.
    modal::whenShown([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "Config");
        dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    window.action("helpconfig")->trigger();

    EXPECT_TRUE(ended);
    EXPECT_EQ(fileText().find("only.in@the.window"), std::string::npos);
    // Skipping the window's save must not skip the wipe; tmsg.txt was written above so that there
    // is something to remove.
    for (const char* name : kScratchFiles) EXPECT_FALSE(fileExists(inFolder(mix.path(), name)));
}

TEST_F(ConfigDialogTest, CancelFromTheHelpMenuLeavesTheWindowRunning) {
    MainWindow window(fakes.services);
    bool ended = false;
    QObject::connect(&window, &MainWindow::programEnded, [&] { ended = true; });
    window.model().progdir = prog.path() + "/";
    window.show();
    modal::whenShown([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    window.action("helpconfig")->trigger();
    EXPECT_FALSE(ended);
    // No velk.ini existed at the start, so its absence shows that neither the dialog nor the
    // window saved anything.
    EXPECT_FALSE(fileExists(prog.file("velk.ini")));
}

}  // namespace
}  // namespace velk::ui
