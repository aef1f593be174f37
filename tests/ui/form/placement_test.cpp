#include "ui/form/placement.h"

#include <gtest/gtest.h>

namespace velk::ui {
namespace {

// The design's inner area at 96 dots per inch with a menu bar, and a common frame.
const QSize kWindow(684, 573 + 22);
const QMargins kFrame(4, 30, 4, 4);

TEST(Placement, CentredWhenItFitsOtherwiseTheLargestThatFitsMaximised) {
    struct Case {
        const char* screen;
        QRect available;
        bool maximised;
    };
    const Case cases[] = {
        {"1920 x 1080, panel at the bottom", {0, 0, 1920, 1040}, false},
        {"second screen to the right, panel on top", {1920, 32, 1280, 992}, false},
        {"exactly the outer size", {0, 0, 692, 629}, false},
        {"1366 x 768 at 125 %, panel at the bottom", {0, 0, 1093, 584}, true},
        {"1920 x 1080 at a scale of 2, panel on top", {0, 16, 960, 524}, true},
        {"narrow", {100, 0, 600, 1000}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const Placement p = placeWindow(c.available, kWindow, kFrame);
        const QRect outer = p.geometry.marginsAdded(kFrame);
        EXPECT_EQ(c.maximised, p.maximised);
        // Title bar and menu bar on the screen, the whole frame inside the free area.
        EXPECT_TRUE(c.available.contains(outer)) << outer.x() << "," << outer.y();
        if (!c.maximised) {
            EXPECT_EQ(kWindow, p.geometry.size());
        } else {
            EXPECT_TRUE(outer.width() == c.available.width() ||
                        outer.height() == c.available.height());
        }
        // Centred: the margins left and right (top and bottom) differ by at most a pixel.
        EXPECT_LE(
            std::abs((outer.left() - c.available.left()) - (c.available.right() - outer.right())),
            1);
        EXPECT_LE(
            std::abs((outer.top() - c.available.top()) - (c.available.bottom() - outer.bottom())),
            1);
    }
}

TEST(Placement, OnlyTheDimensionThatDoesNotFitShrinks) {
    const Placement p = placeWindow({0, 0, 1093, 584}, kWindow, kFrame);
    EXPECT_EQ(kWindow.width(), p.geometry.width());
    EXPECT_EQ(584 - 34, p.geometry.height());
    EXPECT_EQ(30, p.geometry.top());  // the title bar starts at the top of the free area
}

}  // namespace
}  // namespace velk::ui
