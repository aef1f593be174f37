// A list's entries are the model's strings, shown as text and replaced all at once.
#include "ui/form/entrylistmodel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace velk::ui {
namespace {

TEST(EntryListModel, ShowsEachEntryAsItsTextAndNothingElse) {
    EntryListModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setEntries({"alice@example.org", "Caf\xC3\xA9", ""});
    EXPECT_EQ(1, resets.count());
    ASSERT_EQ(3, model.rowCount());
    EXPECT_EQ(QStringLiteral("alice@example.org"), model.data(model.index(0)).toString());
    EXPECT_EQ(QStringLiteral("Caf\u00E9"), model.data(model.index(1), Qt::EditRole).toString());
    EXPECT_EQ(QString(), model.data(model.index(2)).toString());
    EXPECT_FALSE(model.data(model.index(0), Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(model.index(3)).isValid());
    EXPECT_EQ(0, model.rowCount(model.index(0)));  // a list: no row has rows of its own

    model.setEntries({"bob@example.org"});
    EXPECT_EQ(2, resets.count());
    EXPECT_EQ(1, model.rowCount());
    EXPECT_EQ(std::vector<std::string>{"bob@example.org"}, model.entries());
}

}  // namespace
}  // namespace velk::ui
