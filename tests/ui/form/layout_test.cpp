// The window as it opens: every control at its design place, with its caption, font and
// colours, and the menu bar in order.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <cmath>
#include <set>
#include <string>

#include "support/fakes.h"
#include "ui/form/fonts.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

// Written down from the design, not from the builder's table, so a slip in either shows.
struct Placed {
    // Serves both as the key handed to window.control and as the object name the control must
    // carry.
    const char* name;
    const char* caption;  // nullptr for controls without one
    // In twips, 1440 to the inch, counted from the top left corner of the parent: the frame if one
    // is named, otherwise the central widget.
    int left, top, width, height;
    const char* frame;  // nullptr: on the window's inner area
};

// The places inside a frame are relative to it: cbofirsthop at 120, 240 in Frame4, itself at 120,
// 1080, stands at 240, 1320 on the window. Rows are looked up by name, so their order carries no
// meaning, but a frame named in the last column must be a control the window knows.
const Placed kDesign[] = {
    {"cmdreplyclip", "Reply To Clipboard", 1680, 0, 1095, 495, nullptr},
    {"Label3", "From", 2880, 60, 570, 255, nullptr},
    {"from_addr", nullptr, 3600, 0, 5655, 360, nullptr},
    {"cmdfrom", "Add", 9360, 0, 735, 315, nullptr},
    {"Label5", "To:", 3075, 480, 375, 255, nullptr},
    {"to_addr", nullptr, 3600, 405, 5655, 360, nullptr},
    {"cmdto", "Add", 9360, 405, 735, 315, nullptr},
    {"Label1", "NewsGroup", 2235, 885, 1215, 255, nullptr},
    {"newsgroup", nullptr, 3600, 810, 5655, 360, nullptr},
    {"cmdnewsadd", "Add", 9360, 809, 735, 315, nullptr},
    {"Label2", "Subject", 2595, 1305, 855, 255, nullptr},
    {"subject", nullptr, 3600, 1215, 5655, 360, nullptr},
    {"Label4", "References", 2235, 1725, 1215, 255, nullptr},
    {"refer", nullptr, 3600, 1620, 5655, 360, nullptr},
    {"Frame4", "First Hop Select", 120, 1080, 1935, 615, nullptr},
    {"cbofirsthop", nullptr, 120, 240, 1695, 315, "Frame4"},
    {"Frame3", "Last Hop Select", 120, 1800, 1935, 615, nullptr},
    {"cbolasthop", nullptr, 120, 240, 1695, 315, "Frame3"},
    {"Frame1", "Number of Hops", 120, 2520, 1455, 735, nullptr},
    {"cbohopselect", nullptr, 240, 240, 855, 315, "Frame1"},
    {"Frame2", "Mail2News Gateway", 1680, 2535, 2415, 735, nullptr},
    {"cbom2n", nullptr, 120, 240, 2175, 315, "Frame2"},
    {"chkdebug", "Debug", 2160, 2040, 855, 255, nullptr},
    {"Chksig", "Use .sig", 3120, 2040, 975, 255, nullptr},
    {"chksurb", "SURB Reply", 4080, 2040, 1215, 255, nullptr},
    {"surbfile", nullptr, 4200, 2400, 975, 870, nullptr},
    {"chkincsurb", "Include SURB", 5400, 2040, 1335, 255, nullptr},
    {"includefile", nullptr, 5400, 2400, 975, 870, nullptr},
    {"cmddelsurbfile", "Delete SURBFILE", 6480, 2400, 1935, 255, nullptr},
    {"cmdmakesurb", "Create SURB", 6480, 2760, 855, 495, nullptr},
    {"cmddecodesurb", "Decode SURB Msg", 7440, 2760, 975, 495, nullptr},
    {"kill_temp", "Kill Temp File", 8760, 2400, 1335, 375, nullptr},
    {"cmdupdateservers", "Update Servers", 8760, 2880, 1335, 375, nullptr},
    {"msg_body", nullptr, 120, 3360, 9975, 4455, nullptr},
    {"resetform", "Reset form", 120, 8040, 1215, 495, nullptr},
    {"cmdclrmsg", "Clear Message", 1440, 8040, 1215, 495, nullptr},
    {"chkqueueonly", "Queue Msg Only", 6360, 8040, 1215, 495, nullptr},
    {"chkclearonsend", "Clear Form when Sending", 7680, 8040, 1195, 495, nullptr},
    {"sendmsg", "Send Message", 9000, 8040, 1095, 495, nullptr},
};

// Rounds to the nearest pixel, so at 96 dots per inch, where a pixel is 15 twips, a width of 1095
// gives 73 and a top of 809 gives 53.93, thus 54. Left, top, width and height are each rounded by
// themselves; the expected rectangles hold only if the window rounds in the same way.
int px(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

// The caption as it reads: an access key's "&" only underlines the letter after it.
QString asRead(const QString& text) {
    QString read;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the marker and takes the letter after it, so "S&ubject" reads "Subject" and a
        // doubled "&&" reads as one "&". The bound keeps a lone "&" at the very end as text and
        // stops the index from running past the string.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        read += text[i];
    }
    return read;
}

// Only a label's text goes through asRead. Button and group box captions come back raw, so an
// access key added to one of them shows up as a difference from kDesign. Check boxes are abstract
// buttons too and take the first branch; a widget of any other kind gives an empty string.
QString captionOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return asRead(l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return QString();
}

// googletest builds a new fixture for each test, so every test starts with its own fakes and a
// newly built window and cannot see what another has changed.
class LayoutTest : public ::testing::Test {
  protected:
    // Showing comes first because visibility is checked later, and because the first showing is
    // what moves the controls that follow the window's edges.
    void SetUp() override { window.show(); }

    // Taken from the screen the window is on, with the two directions kept apart: lefts and widths
    // go with dpiX, tops and heights with dpiY.
    double dpiX() const { return window.screen()->logicalDotsPerInchX(); }
    double dpiY() const { return window.screen()->logicalDotsPerInchY(); }

    // Must stay above the window: members are built in this order and destroyed in reverse, so the
    // services exist for as long as the window does.
    velk::test::Fakes fakes;
    MainWindow window{fakes.services};
};

TEST_F(LayoutTest, WindowOpensWithItsCaptionAndDesignInnerArea) {
    EXPECT_EQ(window.windowTitle(), "Velk 1.2.1-Beta");
    EXPECT_EQ(window.objectName(), "Velk");
    // The design size is that of the central widget, without menu bar or frame: 10260 by 8595
    // twips, which is 684 by 573 pixels at 96 dots per inch.
    EXPECT_EQ(window.centralWidget()->size(), QSize(px(10260, dpiX()), px(8595, dpiY())));
    const QPoint middle = window.geometry().center();
    const QPoint screenMiddle = window.screen()->availableGeometry().center();
    // The Manhattan length adds the distances in both directions, so this leaves room for about
    // one pixel of rounding in each.
    EXPECT_LE((middle - screenMiddle).manhattanLength(), 2);
}

TEST_F(LayoutTest, EveryControlStandsAtItsDesignPlaceWithItsCaption) {
    // The body and the controls that follow the window's edges have been moved by the first
    // showing already; resize_test checks their places.
    const std::set<std::string> followEdges{"msg_body",         "sendmsg",   "chkclearonsend",
                                            "chkqueueonly",     "resetform", "cmdclrmsg",
                                            "cmdupdateservers", "kill_temp"};
    for (const Placed& c : kDesign) {
        SCOPED_TRACE(c.name);
        QWidget* w = window.control(c.name);
        // An assertion leaves the whole test, not just this row, so the rows after a missing
        // control go unchecked.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), c.name);
        // Only the place is skipped for these; their name, parent, caption and state are still
        // checked below.
        if (!followEdges.count(c.name)) {
            EXPECT_EQ(w->geometry(), QRect(px(c.left, dpiX()), px(c.top, dpiY()),
                                           px(c.width, dpiX()), px(c.height, dpiY())));
        }
        // The geometry above is relative to the parent, so it proves the right place only together
        // with the right parent.
        QWidget* expectedParent = c.frame ? window.control(c.frame) : window.centralWidget();
        EXPECT_EQ(w->parentWidget(), expectedParent);
        if (c.caption) {
            EXPECT_EQ(captionOf(w), c.caption);
        }
        // Qt reports a widget as visible only when its ancestors are shown as well, so this covers
        // the frames and the window too.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isEnabled());
    }
}

TEST_F(LayoutTest, ControlsAreOfTheirKinds) {
    for (const char* name : {"from_addr", "to_addr", "newsgroup", "cbofirsthop", "cbolasthop",
                             "cbohopselect", "cbom2n"}) {
        auto* box = window.control<QComboBox>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isEditable()) << name;
    }
    for (const char* name : {"chkdebug", "Chksig", "chksurb", "chkincsurb"})
        EXPECT_NE(window.control<QCheckBox>(name), nullptr) << name;
    // Push-button-style check boxes stay pressed; Clear Form when Sending starts so.
    for (auto [name, pressed] : {std::pair{"kill_temp", false}, std::pair{"chkqueueonly", false},
                                 std::pair{"chkclearonsend", true}}) {
        auto* button = window.control<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        // A push button that is not checkable springs back when released; these three must be able
        // to keep a state.
        EXPECT_TRUE(button->isCheckable()) << name;
        EXPECT_EQ(button->isChecked(), pressed) << name;
    }
    for (const char* name : {"surbfile", "includefile"})
        EXPECT_NE(window.control<QListWidget>(name), nullptr) << name;
    EXPECT_NE(window.control<QLineEdit>("subject"), nullptr);
    EXPECT_NE(window.control<QLineEdit>("refer"), nullptr);
    auto* body = window.control<QTextEdit>("msg_body");
    ASSERT_NE(body, nullptr);
    // With rich text refused, formatted text pasted into the body arrives as plain text.
    EXPECT_FALSE(body->acceptRichText());
    // The gateway box shows its design text until start-up fills it.
    EXPECT_EQ(window.control<QComboBox>("cbom2n")->currentText(), "Mail2News");

    // In milliseconds, so one minute between ticks.
    EXPECT_EQ(window.timerupdateserver().interval(), 60000);
    // Start-up restores the timer's state first; until then it stays still.
    EXPECT_FALSE(window.timerupdateserver().isActive());
}

TEST_F(LayoutTest, FontsAreRequestedByTheirDesignFamilies) {
    struct Case {
        const char* name;
        const char* family;
        // Fractions matter here: at 96 dots per inch 9.75 points are 13 pixels, 8.25 are 11 and 9
        // are 12.
        double points;
        bool bold;
    };
    const Case cases[] = {
        {"Label1", "MS Sans Serif", 9.75, true},
        {"Label4", "MS Sans Serif", 9.75, true},
        {"from_addr", "Courier New", 9.75, false},
        {"subject", "Courier New", 9.75, false},
        {"cmdnewsadd", "MS Sans Serif", 9.75, false},
        {"cmddelsurbfile", "MS Sans Serif", 8.25, true},
        {"sendmsg", "MS Sans Serif", 8.25, false},
        {"msg_body", "Courier New", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QFont font = window.control(c.name)->font();
        // QFont gives back the family that was asked for, not the one found, so this passes on a
        // machine that has neither family installed. What is really used is what QFontInfo tells
        // below.
        EXPECT_EQ(font.family(), c.family);
        // A font set in pixels reports a point size of -1, so this also proves that the size was
        // given in points.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.points);
        EXPECT_EQ(font.bold(), c.bold);
    }
    // Where Courier New is not installed its stand-in must still be monospaced.
    EXPECT_TRUE(QFontInfo(window.control("msg_body")->font()).fixedPitch());
}

// A drop-down list opens in its box's font, the address boxes' entries in Courier New like the
// text typed into them.
TEST_F(LayoutTest, DropDownListsShowTheirBoxFont) {
    window.show();
    for (const char* name : {"from_addr", "to_addr", "newsgroup", "cbofirsthop", "cbolasthop",
                             "cbohopselect", "cbom2n"}) {
        SCOPED_TRACE(name);
        auto* box = window.control<QComboBox>(name);
        // The drop-downs are made late, so the list is opened the way a user opens it before its
        // font is read, and closed again before the next box has its turn.
        box->showPopup();
        EXPECT_EQ(box->view()->font(), box->font());
        EXPECT_EQ(box->lineEdit()->font(), box->font());
        box->hidePopup();
    }
    // The loop shows only that a list agrees with its box; this pins the family itself, which
    // would otherwise go unnoticed if both were wrong together.
    EXPECT_EQ(window.control<QComboBox>("to_addr")->view()->font().family().toStdString(),
              "Courier New");
}

// The frames and the lists inside them take the window's font, as every control the layout
// names no font for does; not the desktop's.
TEST_F(LayoutTest, FramesAndTheListsInsideThemTakeTheWindowFont) {
    window.show();
    ASSERT_NE(QApplication::font(), windowFont());  // else the test could not tell them apart
    for (const auto& [frame, list] : {std::pair{"Frame4", "cbofirsthop"},
                                      {"Frame3", "cbolasthop"},
                                      {"Frame1", "cbohopselect"},
                                      {"Frame2", "cbom2n"}}) {
        SCOPED_TRACE(frame);
        // The font is checked at each step down, from frame to box to text field to list, so a
        // failure shows where the window's font was lost.
        EXPECT_EQ(window.control(frame)->font(), windowFont());
        auto* box = window.control<QComboBox>(list);
        EXPECT_EQ(box->font(), windowFont());
        EXPECT_EQ(box->lineEdit()->font(), windowFont());
        box->showPopup();
        EXPECT_EQ(box->view()->font(), windowFont());
        box->hidePopup();
    }
}

TEST_F(LayoutTest, SurbControlsCarryTheirColours) {
    const QColor cyan(192, 255, 255);
    const QColor blue(192, 192, 255);
    auto back = [&](const char* name) {
        QWidget* w = window.control(name);
        // Which palette entry paints the background depends on the widget, so the widget is asked
        // for its role instead of assuming one.
        return w->palette().color(w->backgroundRole());
    };
    EXPECT_EQ(back("chksurb"), cyan);
    // The colour in the palette is not enough: a child widget has its background filled from it
    // only when this is switched on.
    EXPECT_TRUE(window.control("chksurb")->autoFillBackground());
    EXPECT_EQ(back("chkincsurb"), blue);
    EXPECT_TRUE(window.control("chkincsurb")->autoFillBackground());
    // A list paints the area behind its items with Base, not with the role used for the check
    // boxes.
    EXPECT_EQ(window.control("surbfile")->palette().color(QPalette::Base), cyan);
    EXPECT_EQ(window.control("includefile")->palette().color(QPalette::Base), blue);
    // Set outright, since a text colour taken from a dark desktop palette would be pale on this
    // light blue.
    EXPECT_EQ(window.control("includefile")->palette().color(QPalette::Text), QColor(Qt::black));
}

// One menu entry as the user sees it: caption with access key ("-" for a separator), name and
// whether it carries a check mark.
struct Entry {
    QString caption;
    QString name;
    bool checkable = false;
    // Compares all three members, which lets a whole menu be compared as one vector, order
    // included.
    bool operator==(const Entry&) const = default;
};

// googletest finds this function by its name and the type of its argument and uses it when a
// comparison fails; without it an Entry would be printed as raw bytes.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.caption.toStdString() << " (" << e.name.toStdString() << (e.checkable ? ", check" : "")
        << ")";
}

TEST_F(LayoutTest, MenuBarHoldsItsMenusAndEntriesInOrder) {
    const std::vector<std::pair<QString, std::vector<Entry>>> expected = {
        {"&File", {{"E&xit", "exit"}}},
        {"&Mixminion",
         {{"Edit mixminonrc", "mnueditmmrc"},
          {"Update Servers", "updservers"},
          {"-", ""},
          {"Inspect Queue", "inspectqueue"},
          {"Flush Queue", "flushqueue"},
          {"Clean Queue", "cleanqueue"},
          {"-", ""},
          {"Inspect SURB", "inspectsurb"},
          {"-", ""},
          {"Create Dummy Packet", "createdummymsgs"}}},
        {"&Options",
         {{"Quiet Wipe", "mnuqwipe", true},
          {"Autokill Sent Surbs", "mnuakillsent", true},
          {"No SURB Lifetime Reminder", "mnunoremind", true},
          {"Auto Update Servers", "mnuautoupdateservers", true},
          {"Update Servers at Startup", "mnuupdatestartup", true},
          {"Message body Font Size", "mnusetfont"}}},
        {"&Help", {{"Using Velk", "helpusing"}, {"Config", "helpconfig"}, {"About", "helpabout"}}},
    };

    const QList<QAction*> menus = window.menuBar()->actions();
    // Has to be an assertion, because the loop uses a menu's position as the index into expected
    // and an extra menu would read past its end.
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
    for (qsizetype i = 0; i < menus.size(); ++i) {
        const auto& [title, entries] = expected[static_cast<std::size_t>(i)];
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(menus[i]->text(), title);
        // Stops here on an entry of the bar that opens no menu, since the next loop goes through
        // that menu.
        ASSERT_NE(menus[i]->menu(), nullptr);
        std::vector<Entry> seen;
        for (QAction* a : menus[i]->menu()->actions()) {
            // Separators are kept as entries of their own, so one that is missing, added or moved
            // makes the comparison fail like any other entry.
            if (a->isSeparator())
                seen.push_back({"-", ""});
            else
                seen.push_back({a->text(), a->objectName(), a->isCheckable()});
            EXPECT_TRUE(a->isEnabled());
        }
        EXPECT_EQ(seen, entries);
    }
    // The entries above were reached through the menus; this checks that looking them up by name
    // leads to actions with the same names, for three samples.
    for (const char* name : {"exit", "mnusetfont", "helpabout"})
        EXPECT_EQ(window.action(name)->objectName(), name);
}

}  // namespace
}  // namespace velk::ui
