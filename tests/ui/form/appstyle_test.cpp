// The application style keeps the platform's look and still gives the menu bar its overflow
// arrow, drawn rather than read from an image file.
#include "ui/form/appstyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>

namespace velk::ui {
namespace {

TEST(AppStyle, KeepsThePlatformStyleAndDrawsTheMenuOverflowArrow) {
    const QString platformStyle = QApplication::style()->name();
    installAppStyle();
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(nullptr, style);
    EXPECT_EQ(platformStyle, style->baseStyle()->name());

    for (auto arrow :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style->standardIcon(arrow);
        ASSERT_FALSE(icon.isNull());
        // A 10 pixel arrow, as the image it replaces; asked for a larger one it stays 10.
        EXPECT_EQ(QSize(10, 10), icon.actualSize(QSize(16, 16)));
        const QImage image = icon.pixmap(10, 10).toImage();
        ASSERT_FALSE(image.isNull());
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(inked, 6);
    }
    // Everything else still comes from the platform's style.
    EXPECT_FALSE(style->standardIcon(QStyle::SP_MessageBoxCritical).isNull());
    QMenuBar bar;  // builds its overflow button with the arrow

    QApplication::setStyle(QStyleFactory::create(platformStyle));
}

}  // namespace
}  // namespace velk::ui
