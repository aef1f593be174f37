// The window under a dark desktop palette as well as the default one: the coloured SURB
// controls keep black captions on their light colours, and the push-button-style boxes show
// clearly whether they are pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <array>
#include <cmath>

#include "support/fakes.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

QPalette darkPalette() {
    QPalette p;
    const QColor window(45, 45, 48), base(30, 30, 30), text(235, 235, 235);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(38, 79, 120));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(80, 80, 84));
    p.setColor(QPalette::Midlight, QColor(70, 70, 74));
    p.setColor(QPalette::Mid, QColor(40, 40, 44));
    p.setColor(QPalette::Dark, QColor(20, 20, 22));
    p.setColor(QPalette::Shadow, Qt::black);
    return p;
}

int luminance(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// How many pixels in `area` of `image` are dark enough to be black text.
int darkPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && luminance(image.pixel(x, y)) < 90) ++n;
    return n;
}

// The mean colour of `area`, and how far apart two such colours are.
std::array<double, 3> meanColour(const QImage& image, const QRect& area) {
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++n) {
            const QRgb c = image.pixel(x, y);
            sum[0] += qRed(c);
            sum[1] += qGreen(c);
            sum[2] += qBlue(c);
        }
    for (double& v : sum) v /= std::max(n, 1);
    return sum;
}
double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

class PaletteTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        saved = QApplication::palette();
        if (GetParam()) QApplication::setPalette(darkPalette());
        window = std::make_unique<MainWindow>(fakes.services);
        window->model().surbfile.names = window->model().includefile.names = {"a.srb"};
        window->showModel();
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        QApplication::setPalette(saved);
    }
    QImage grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QPalette saved;
    test::Fakes fakes;
    std::unique_ptr<MainWindow> window;
};

TEST_P(PaletteTest, SurbCaptionsAndNamesAreBlack) {
    for (const char* name : {"chksurb", "chkincsurb"}) {
        SCOPED_TRACE(name);
        auto* box = window->control<QCheckBox>(name);
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect caption =
            box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        EXPECT_GT(darkPixels(grab(box), caption), 10);
    }
    for (const char* name : {"surbfile", "includefile"}) {
        SCOPED_TRACE(name);
        auto* list = window->control<QListWidget>(name);
        ASSERT_EQ(1, list->count());
        const QRect item = list->visualItemRect(list->item(0)).translated(list->viewport()->pos());
        EXPECT_GT(darkPixels(grab(list), item), 10);
    }
}

TEST_P(PaletteTest, PressedPushBoxesStandOut) {
    for (const char* name : {"kill_temp", "chkqueueonly", "chkclearonsend"}) {
        SCOPED_TRACE(name);
        auto* button = window->control<QAbstractButton>(name);
        const QRect inside = button->rect().adjusted(3, 3, -3, -3);
        const QSignalBlocker quiet(button);  // Kill Temp File would pop straight back out
        button->setChecked(false);
        const auto up = meanColour(grab(button), inside);
        button->setChecked(true);
        const auto down = meanColour(grab(button), inside);
        // The style's own pressed look moves the mean colour by about 40 in the default
        // palette and by 20 in a dark one: too little to see at a glance.
        EXPECT_GT(distance(up, down), 45);
        button->setChecked(name == std::string("chkclearonsend"));
    }
}

INSTANTIATE_TEST_SUITE_P(DefaultAndDark, PaletteTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Dark" : "Default"; });

}  // namespace
}  // namespace velk::ui
