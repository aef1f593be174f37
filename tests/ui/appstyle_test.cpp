// The application style keeps the platform's look and still gives the menu bar its overflow
// arrow, drawn rather than read from an image file.
#include "ui/appstyle.h"

#include <gtest/gtest.h>

#include <QApplication>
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
        EXPECT_FALSE(icon.pixmap(10, 10).toImage().isNull());
    }
    // Everything else still comes from the platform's style.
    EXPECT_FALSE(style->standardIcon(QStyle::SP_MessageBoxCritical).isNull());
    QMenuBar bar;  // builds its overflow button with the arrow

    QApplication::setStyle(QStyleFactory::create(platformStyle));
}

}  // namespace
}  // namespace velk::ui
