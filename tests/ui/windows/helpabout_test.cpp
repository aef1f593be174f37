// The help and About windows from the Help menu: their texts, places and buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "core/gateways.h"
#include "core/systemtexts.h"
#include "session/sysinfo.h"
#include "support/fakes.h"
#include "support/standin.h"
#include "ui/modal.h"
#include "ui/windows/aboutwindow.h"
#include "ui/windows/helpwindow.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

using velk::test::msg;

// Opens each window through the main window's menu action, which blocks while the window is up, so
// the checks and the closing click or key run in a callback set beforehand. A flag set in some
// callbacks proves that they ran at all. Expected places are written in twips, 1440 to the inch,
// and converted at the screen's own resolution: 240 twips at 96 dpi make 240 * 96 / 1440 = 16
// pixels. System Info is tried with a replaced search path and a launcher that records what it is
// asked to start.
int px(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

// A label that is not found yields a marker text, so the comparison fails with a readable message
// instead of following a null pointer.
QString labelText(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

class HelpMenu : public ::testing::Test {
  protected:
    void SetUp() override { window.show(); }
    velk::test::Fakes fakes;
    // Declared after the fakes because it is built from their services; members are destroyed in
    // reverse, so the window goes first.
    MainWindow window{fakes.services};
};

TEST(GatewayHint, NamesGatewayFourCapitalisedAndGatewayTwo) {
    std::string four = gatewayDomains()[3];
    // Only the first letter is raised. The cast to unsigned char is needed because toupper is
    // undefined for negative char values.
    four[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(four[0])));
    EXPECT_EQ(gatewayHint(), "If you are using the " + four +
                                 " gateway, you can only post to one newsgroup at a time.  You "
                                 "may crosspost to a maximum of five newsgroups if you use the " +
                                 gatewayDomains()[1] + " gateway.");
}

TEST_F(HelpMenu, UsingVelkShowsTheHintsAndOkClosesThem) {
    bool seen = false;
    modal::whenShown([&](QWidget* help) {
        seen = true;
        const double dpiX = help->screen()->logicalDotsPerInchX();
        const double dpiY = help->screen()->logicalDotsPerInchY();
        EXPECT_EQ(help->objectName(), "helpfrm");
        EXPECT_EQ(help->windowTitle(), "Quick-N-Dirty Help");
        EXPECT_EQ(help->width(), px(6195, dpiX));
        // The width is exact but the height is only a minimum, so the window may grow when the
        // hints need more room than 7020 twips.
        EXPECT_GE(help->height(), px(7020, dpiY));
        EXPECT_EQ(labelText(help, "Label4"), QString::fromStdString(gatewayHint()));
        EXPECT_EQ(labelText(help, "Label8"), kReadmeHints.here());
        EXPECT_TRUE(labelText(help, "Label2").startsWith("The \"From:\" entry is optional"));
        EXPECT_EQ(help->findChild<QLabel*>("Label1")->geometry(),
                  QRect(px(240, dpiX), px(120, dpiY), px(5775, dpiX), px(495, dpiY)));
        // Top to bottom, every hint shows its whole text and none runs into the next one.
        const char* order[] = {"Label1", "Label2", "Label3", "Label4", "Label9",
                               "Label5", "Label7", "Label6", "Label8"};
        int bottom = 0;
        for (const char* name : order) {
            auto* label = help->findChild<QLabel*>(name);
            // The height the wrapped text takes at the label's present width, which depends on the
            // fonts of the machine.
            const int needed = label->heightForWidth(label->width());
            EXPECT_GE(label->height(), needed) << name;
            EXPECT_GE(label->y(), bottom) << name;
            // Follows the end of the text, not of the label, so a label taller than its text may
            // reach into the next one's space without failing.
            bottom = label->y() + needed;
        }
        EXPECT_GE(help->findChild<QPushButton*>("Exithelp")->y(), bottom);
        auto* ok = help->findChild<QPushButton*>("Exithelp");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "Ok");
        ok->click();
    });
    window.action("helpusing")->trigger();
    EXPECT_TRUE(seen);
    // The trigger has returned, and no modal window may be left to block the main one.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HelpMenu, AboutShowsNameAndVersionAndEnterOrEscapeCloseIt) {
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        bool seen = false;
        modal::whenShown([&](QWidget* about) {
            seen = true;
            EXPECT_EQ(about->objectName(), "frmAbout");
            EXPECT_EQ(about->windowTitle(), "About Velk");
            EXPECT_EQ(labelText(about, "lblTitle"), "Velk");
            EXPECT_EQ(labelText(about, "lblVersion"), "Version 1.2.1");
            EXPECT_EQ(labelText(about, "Label5"), "-Beta");
            EXPECT_TRUE(labelText(about, "lblDescription").startsWith("Velk is a quick"));
            EXPECT_EQ(about->findChild<QPushButton*>("cmdSysInfo")->text(), "&System Info...");
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            // The key goes to the focused widget, or to the window if none has focus; Qt passes a
            // key that a widget ignores on to its parent.
            QApplication::sendEvent(about->focusWidget() ? about->focusWidget() : about, &press);
        });
        window.action("helpabout")->trigger();
        EXPECT_TRUE(seen) << key;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << key;
    }
}

TEST_F(HelpMenu, SystemInfoWithNoToolSaysSoAndTheAboutWindowStays) {
    velk::test::TempDir empty;
    // Points the search at an empty folder, so a tool installed on the machine running the test
    // cannot be found.
    const velk::test::PathOverride path(empty.path());
    fakes.prompter.expect(msg(noSysInfoToolText()));
    modal::whenShown([](QWidget* about) {
        about->findChild<QPushButton*>("cmdSysInfo")->click();
        EXPECT_TRUE(about->isVisible());
        // Closes the window after the check that it outlived the message; without this the trigger
        // below would not return.
        about->findChild<QPushButton*>("cmdOK")->click();
    });
    window.action("helpabout")->trigger();
    EXPECT_TRUE(fakes.launcher.launches.empty());
}

TEST_F(HelpMenu, SystemInfoStartsADesktopToolFoundOnPath) {
    velk::test::TempDir bin;
    // Puts a file of a known tool's name in the only folder searched, so the result does not
    // depend on what is installed.
    velk::test::writeStandIn(bin.path(), "hardinfo");
    const velk::test::PathOverride path(bin.path());
    modal::whenShown([](QWidget* about) {
        about->findChild<QPushButton*>("cmdSysInfo")->click();
        about->findChild<QPushButton*>("cmdOK")->click();
    });
    window.action("helpabout")->trigger();
    ASSERT_EQ(fakes.launcher.launches.size(), 1u);
    // The recorded command is the full path of the file found, not the bare tool name.
    EXPECT_EQ(fakes.launcher.launches[0].commandLine, bin.file("hardinfo"));
}

}  // namespace
}  // namespace velk::ui
