#pragma once
// The entries of one of the window's editable lists, kept as the model holds them. Qt asks for
// the text of a row only when it shows one, so filling a list of 200 entries makes no text
// object for each, and a list that did not change is found so by comparing the entries.
#include <QAbstractListModel>
#include <string>
#include <vector>

namespace velk::ui {

class EntryListModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    const std::vector<std::string>& entries() const { return entries_; }
    // All entries at once, as one reset of the list.
    void setEntries(const std::vector<std::string>& entries);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<std::string> entries_;
};

}  // namespace velk::ui
