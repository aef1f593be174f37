// The main window's lower part follows its size; a normal window is held at its minimum.
#include "ui/form/resize.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <cmath>
#include <map>
#include <string>

#include "support/fakes.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

using Places = std::map<std::string, Twips>;

// Lives in the unnamed namespace, where googletest's own templates do not look, so places are
// compared with EXPECT_TRUE(a == b) and the message spells out the numbers.
bool operator==(const Twips& a, const Twips& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Keyed by name so that the order of the eight places does not matter. Two with the same name
// would fall together into one entry, which the size check in the test then catches.
Places asMap(const std::array<Placed, 8>& placed) {
    Places out;
    for (const Placed& p : placed) out[p.name] = p.place;
    return out;
}

// Worked out by hand from the design sizes: 1095 Send, 1195 Clear Form, 1215 Queue, 1335 the
// two right-hand buttons above, 1215 Reset form; gaps of 120.
struct PlacesCase {
    const char* what;
    TwipSize inner;
    Places expected;
};

// At the design size the Send button's left is 10260 - 1095 - 360 = 8805, Clear Form's is 8805 -
// 120 - 1195 = 7490, and the body's height is 8595 - 4200 = 4395. The button row lies 240 below
// the body: 3360 + 4395 + 240 = 7995. In the smallest case the height stops at 0, so the row stays
// at 3600, while lefts may turn negative, as with -1105.
const PlacesCase kPlaces[] = {
    {"design size",
     {10260, 8595},
     {{"msg_body", {120, 3360, 10020, 4395}},
      {"sendmsg", {8805, 7995, 1095, 495}},
      {"chkclearonsend", {7490, 7995, 1195, 495}},
      {"chkqueueonly", {6155, 7995, 1215, 495}},
      {"resetform", {120, 7995, 1215, 495}},
      {"cmdclrmsg", {1455, 7995, 1215, 495}},
      {"cmdupdateservers", {8565, 2880, 1335, 375}},
      {"kill_temp", {8565, 2400, 1335, 375}}}},
    {"larger",
     {12000, 10000},
     {{"msg_body", {120, 3360, 11760, 5800}},
      {"sendmsg", {10545, 9400, 1095, 495}},
      {"chkclearonsend", {9230, 9400, 1195, 495}},
      {"chkqueueonly", {7895, 9400, 1215, 495}},
      {"resetform", {120, 9400, 1215, 495}},
      {"cmdclrmsg", {1455, 9400, 1215, 495}},
      {"cmdupdateservers", {10305, 2880, 1335, 375}},
      {"kill_temp", {10305, 2400, 1335, 375}}}},
    {"smaller than the minimum: the body shrinks to nothing, never below",
     {3000, 2000},
     {{"msg_body", {120, 3360, 2760, 0}},
      {"sendmsg", {1545, 3600, 1095, 495}},
      {"chkclearonsend", {230, 3600, 1195, 495}},
      {"chkqueueonly", {-1105, 3600, 1215, 495}},
      {"resetform", {120, 3600, 1215, 495}},
      {"cmdclrmsg", {1455, 3600, 1215, 495}},
      {"cmdupdateservers", {1305, 2880, 1335, 375}},
      {"kill_temp", {1305, 2400, 1335, 375}}}},
    {"a maximised window on a wide screen",
     {28800, 15300},
     {{"msg_body", {120, 3360, 28560, 11100}},
      {"sendmsg", {27345, 14700, 1095, 495}},
      {"chkclearonsend", {26030, 14700, 1195, 495}},
      {"chkqueueonly", {24695, 14700, 1215, 495}},
      {"resetform", {120, 14700, 1215, 495}},
      {"cmdclrmsg", {1455, 14700, 1215, 495}},
      {"cmdupdateservers", {27105, 2880, 1335, 375}},
      {"kill_temp", {27105, 2400, 1335, 375}}}},
};

TEST(ResizePlaces, TheLowerPartFollowsTheInnerArea) {
    for (const PlacesCase& c : kPlaces) {
        const Places got = asMap(placesFor(c.inner));
        for (const auto& [name, place] : c.expected) {
            // A name missing from the result makes at() throw, which fails the test; a name too
            // many is found by comparing the sizes below.
            const Twips& g = got.at(name);
            EXPECT_TRUE(g == place) << c.what << ": " << name << " at " << g.left << ", " << g.top
                                    << ", " << g.width << " x " << g.height;
        }
        EXPECT_EQ(got.size(), c.expected.size()) << c.what;
    }
}

TEST(ResizeHold, OnlyANormalWindowIsHeldAtTheMinimum) {
    struct Case {
        WindowState state;
        TwipSize outer;
        TwipSize held;
    };
    // Width and height are held separately: 12000 by 6500 keeps its width and only its height
    // rises to 7000. A size exactly at the minimum is left as it is.
    const Case cases[] = {
        {WindowState::Normal, {9000, 6000}, {9750, 7000}},
        {WindowState::Normal, {9000, 8000}, {9750, 8000}},
        {WindowState::Normal, {12000, 6500}, {12000, 7000}},
        {WindowState::Normal, {9750, 7000}, {9750, 7000}},
        {WindowState::Normal, {15000, 9000}, {15000, 9000}},
        {WindowState::Maximised, {9000, 6000}, {9000, 6000}},
        {WindowState::Minimised, {2000, 500}, {2000, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heldOuterSize(c.state, c.outer), c.held)
            << c.outer.width << " x " << c.outer.height;
}

class ResizeWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        window.show();
        // Lets the events that follow the showing be handled before a test reads any geometry.
        QApplication::processEvents();
    }
    int px(int twips, double dpi) const {
        return static_cast<int>(std::lround(twips * dpi / 1440.0));
    }
    double dpiX() const { return window.screen()->logicalDotsPerInchX(); }
    double dpiY() const { return window.screen()->logicalDotsPerInchY(); }
    // The inverse of px. At 96 dots per inch a pixel is exactly 15 twips, so 684 pixels give 10260
    // and px turns that back into 684.
    int twipsX(int pixels) const { return static_cast<int>(std::lround(pixels * 1440.0 / dpiX())); }
    int twipsY(int pixels) const { return static_cast<int>(std::lround(pixels * 1440.0 / dpiY())); }

    // Every moved control stands where placesFor puts it for the inner area as it is now.
    void expectPlacedForCurrentSize() {
        // Reads the size the window really has, not the one a test asked for, as the menu bar
        // takes its share and a minimum or the screen may change the rest.
        const QSize inner = window.centralWidget()->size();
        for (const Placed& p : placesFor({twipsX(inner.width()), twipsY(inner.height())})) {
            const Twips& t = p.place;
            EXPECT_EQ(window.control(p.name)->geometry(),
                      QRect(px(t.left, dpiX()), px(t.top, dpiY()), px(t.width, dpiX()),
                            px(t.height, dpiY())))
                << p.name << " in " << inner.width() << " x " << inner.height();
        }
    }

    velk::test::Fakes fakes;
    MainWindow window{fakes.services};
};

TEST_F(ResizeWindow, TheFirstShowingAndEveryResizePlaceTheLowerPart) {
    expectPlacedForCurrentSize();
    const QRect body = window.control("msg_body")->geometry();
    // The gap of 240 twips is 16 pixels at 96 dots per inch. The body's top and height and the
    // button's top are rounded separately, hence the one pixel allowed. QRect::bottom() would be a
    // pixel short, so top and height are added instead.
    EXPECT_NEAR(window.control("sendmsg")->y() - (body.y() + body.height()), px(240, dpiY()), 1);

    window.resize(px(12000, dpiX()), px(10000, dpiY()));
    QApplication::processEvents();
    expectPlacedForCurrentSize();
    // The left-hand buttons stay where they are when the window widens, and the right-hand ones
    // move without changing size.
    EXPECT_EQ(window.control("resetform")->x(), px(120, dpiX()));
    EXPECT_EQ(window.control("sendmsg")->size(), QSize(px(1095, dpiX()), px(495, dpiY())));
}

TEST_F(ResizeWindow, ANormalWindowCannotBeMadeSmallerThanTheMinimum) {
    window.resize(100, 100);
    QApplication::processEvents();
    // No window manager frames the window here, so the whole minimum is the window's own.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    // The minimum applies to the outer size, so the frame is added back: 9750 by 7000 twips are
    // 650 by 467 pixels at 96 dots per inch, less one for rounding.
    EXPECT_GE(window.width() + frame.width(), px(9750, dpiX()) - 1);
    EXPECT_GE(window.height() + frame.height(), px(7000, dpiY()) - 1);
    expectPlacedForCurrentSize();
}

TEST_F(ResizeWindow, AMaximisedWindowKeepsTheSizeTheScreenGivesIt) {
    window.showMaximized();
    QApplication::processEvents();
    // The minimum has to be lifted while maximised, or a screen smaller than it could not hold the
    // window.
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
    expectPlacedForCurrentSize();
    window.showNormal();
    QApplication::processEvents();
    // Back to normal the minimum must return. Its exact value depends on frame and resolution, so
    // only its presence is checked.
    EXPECT_GT(window.minimumWidth(), 0);
}

}  // namespace
}  // namespace velk::ui
