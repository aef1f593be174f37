// What a screen reader is told about the editable lists. The whole of each window, read as a
// screen reader reads it, is checked by the desktop suite.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

#include "support/fakes.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {
namespace {

TEST(ListBoxNames, AListIsCalledByItsFrameAndItsTextIsItsValue) {
    velk::test::Fakes fakes;
    MainWindow window{fakes.services};
    auto* hops = window.control<QComboBox>("cbofirsthop");
    hops->setEditText(QStringLiteral("frell"));

    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(hops);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_EQ(box->text(QAccessible::Name).toStdString(), "First Hop Select");
    EXPECT_EQ(box->text(QAccessible::Value).toStdString(), "frell");
    ASSERT_EQ(box->childCount(), 2);
    QAccessibleInterface* edit = box->child(1);
    EXPECT_EQ(edit->object(), hops->lineEdit());
    EXPECT_EQ(edit->text(QAccessible::Name).toStdString(), "First Hop Select entry");
    EXPECT_EQ(box->indexOfChild(edit), 1);
    EXPECT_EQ(box->indexOfChild(box->child(0)), 0);
    EXPECT_EQ(edit->parent()->object(), hops);
}

// Making the seven drop-downs costs the start-up; only a screen reader needs them at once.
TEST(ListBoxNames, TheDropDownsAreMadeAndNamedWhenAScreenReaderComes) {
    velk::test::Fakes fakes;
    MainWindow window{fakes.services};
    const std::pair<const char*, const char*> lists[] = {
        {"from_addr", "From list"},
        {"to_addr", "To list"},
        {"newsgroup", "NewsGroup list"},
        {"cbofirsthop", "First Hop Select list"},
        {"cbolasthop", "Last Hop Select list"},
        {"cbohopselect", "Number of Hops list"},
        {"cbom2n", "Mail2News Gateway list"},
    };
    for (const auto& [name, spoken] : lists)
        EXPECT_EQ(window.control(name)->findChild<QAbstractItemView*>(), nullptr) << name;

    QAccessible::setActive(true);
    QAccessible::setActive(false);
    for (const auto& [name, spoken] : lists) {
        auto* view = window.control(name)->findChild<QAbstractItemView*>();
        ASSERT_NE(view, nullptr) << name;
        EXPECT_EQ(view->accessibleName().toStdString(), spoken);
    }
}

}  // namespace
}  // namespace velk::ui
