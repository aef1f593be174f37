// The main window and the configuration dialog with the fonts of a Windows system. There "MS
// Sans Serif" is a bitmap font of a few fixed sizes (wine ships one like it, in fonts-wine), so
// the window's text must come from a scalable family at the design's sizes, and each caption
// must fit its control in Qt's Windows style. ctest runs these cases at 96 dots per inch and
// again on a screen of 144, scaled as Windows scales it (a pixel ratio of 1.5).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <cmath>
#include <string>
#include <vector>

#include "support/fakes.h"
#include "ui/windows/configdialog.h"
#include "ui/form/fonts.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

constexpr const char* kWineMsSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// What a control's caption needs and what it has, in pixels.
struct Misfit {
    std::string what;
    int needed;
    int room;
};

void check(std::vector<Misfit>& misfits, const QWidget* w, const QString& text, int needed,
           int room) {
    if (needed > room)
        misfits.push_back(
            {(w->objectName() + QLatin1String(" \"") + text + QLatin1Char('"')).toStdString(),
             needed, room});
}

// The caption's line as a frame draws it: 6 pixels in, a blank after it, 2 pixels either side,
// clear of the corner.
void checkFrame(std::vector<Misfit>& misfits, const QGroupBox* frame) {
    const QFontMetrics metrics = frame->fontMetrics();
    const int needed =
        6 + metrics.size(Qt::TextShowMnemonic, frame->title() + QLatin1Char(' ')).width() + 4 + 2;
    check(misfits, frame, frame->title(), needed, frame->width());
    check(misfits, frame, frame->title(), metrics.height(), frame->height());
}

// A button of the main window wraps its caption at blanks inside the style's contents area.
void checkWrappingButton(std::vector<Misfit>& misfits, const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect area =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QRect text = button->fontMetrics().boundingRect(
        area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, button->text());
    check(misfits, button, button->text(), text.width(), area.width());
    check(misfits, button, button->text(), text.height(), area.height());
}

// A plain push button draws its caption on one line, inside the style's button margins.
void checkButton(std::vector<Misfit>& misfits, const QPushButton* button) {
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    check(misfits, button, button->text(),
          button->fontMetrics().horizontalAdvance(button->text()) + margin, button->width());
}

void checkAll(std::vector<Misfit>& misfits, const QWidget* top, bool wrappingButtons) {
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
            // The caption's room is what the box leaves beside its tick box.
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            const QRect room =
                box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            check(misfits, box, box->text(), box->fontMetrics().horizontalAdvance(box->text()),
                  room.width());
            check(misfits, box, box->text(), box->fontMetrics().height(), box->height());
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            if (!label->wordWrap())
                check(misfits, label, label->text(), label->sizeHint().width(), label->width());
            check(misfits, label, label->text(), needed, label->height());
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
            checkFrame(misfits, frame);
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            if (wrappingButtons)
                checkWrappingButton(misfits, button);
            else
                checkButton(misfits, button);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            // What a box shows at first, or its greyed hint, is read whole: inside its frame,
            // with the 2 pixels a line edit keeps clear on either side of its text.
            const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            if (shown.isEmpty()) continue;
            const int border =
                edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            check(misfits, edit, shown, edit->fontMetrics().horizontalAdvance(shown) + 4,
                  edit->width() - 2 * border);
        }
    }
}

std::string describe(const std::vector<Misfit>& misfits) {
    std::string text;
    for (const Misfit& m : misfits)
        text += m.what + " needs " + std::to_string(m.needed) + " px, has " +
                std::to_string(m.room) + "\n";
    return text;
}

class WindowsFonts : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString path = QString::fromLatin1(kWineMsSansSerif);
        ASSERT_TRUE(QFileInfo::exists(path))
            << path.toStdString() << " is missing: bash scripts/deps.sh installs fonts-wine";
        font_ = QFontDatabase::addApplicationFont(path);
        ASSERT_NE(font_, -1) << path.toStdString();
        ASSERT_FALSE(QFontDatabase::isSmoothlyScalable(QStringLiteral("MS Sans Serif")));
        installFontSubstitutes();
        // Qt's own Windows style, whose boxes and margins the Windows build draws with.
        styleName_ = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    }

    void TearDown() override {
        QApplication::setStyle(QStyleFactory::create(styleName_));
        if (font_ != -1) QFontDatabase::removeApplicationFont(font_);
        installFontSubstitutes();
    }

    int font_ = -1;
    QString styleName_;
    velk::test::Fakes fakes;
};

TEST_F(WindowsFonts, TheWindowDrawsInAScalableFamilyAtItsDesignSizes) {
    MainWindow window(fakes.services);
    window.show();
    const double dpi = window.screen()->logicalDotsPerInchY();
    struct Case {
        const char* name;
        double points;
    };
    for (const Case& c : {Case{"sendmsg", 8.25},
                          {"Label1", 9.75},
                          {"cmdfrom", 9.75},
                          {"cmddelsurbfile", 8.25},
                          {"chkincsurb", 8.25},
                          {"Frame1", 8.25}}) {
        SCOPED_TRACE(c.name);
        const QFontInfo shown(window.control(c.name)->font());
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(shown.family()))
            << shown.family().toStdString();
        EXPECT_NEAR(shown.pixelSize(), c.points * dpi / 72, 0.5);
    }
}

TEST_F(WindowsFonts, EveryCaptionOfTheMainWindowFitsItsControl) {
    MainWindow window(fakes.services);
    window.show();
    std::vector<Misfit> misfits;
    checkAll(misfits, &window, true);
    EXPECT_TRUE(misfits.empty()) << describe(misfits);
}

TEST_F(WindowsFonts, EveryCaptionOfTheConfigurationDialogFitsItsControl) {
    velk::test::TempDir prog;
    velk::test::TempDir mix;
    MainModel main;
    main.progdir = prog.path() + "/";
    main.curdir = mix.path();
    ConfigDialog dialog(main, fakes.services);
    dialog.show();
    std::vector<Misfit> misfits;
    checkAll(misfits, &dialog, false);
    EXPECT_TRUE(misfits.empty()) << describe(misfits);
}

}  // namespace
}  // namespace velk::ui
