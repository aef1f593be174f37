/*
 * Serves a flat list of strings to Qt's views, converting an entry from UTF-8 only when its row is
 * asked for.
 */
#include "ui/form/entrylistmodel.h"

namespace velk::ui {

void EntryListModel::setEntries(const std::vector<std::string>& entries) {
    beginResetModel();
    entries_ = entries;
    endResetModel();
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    // Entries have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::fromStdString(entries_[static_cast<std::size_t>(index.row())]);
}

}  // namespace velk::ui
