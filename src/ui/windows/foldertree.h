#pragma once
// The configuration dialog's folder list: the system's folders as a tree, each known by its
// path as the system spells it (on POSIX the bytes of the name, UTF-8 or not, which Qt's own
// file names cannot hold), each folder listed when it is first opened.
#include <QAbstractItemModel>
#include <memory>
#include <string>
#include <vector>

namespace velk::ui {

// How a folder's name reads in the list: UTF-8 as it is; a byte that belongs to no UTF-8
// character (a name in Latin-1) as its Latin-1 letter, or as \xNN where that is no letter.
QString folderDisplayName(const std::string& name);

class FolderTree : public QAbstractItemModel {
    Q_OBJECT
  public:
    // `roots`: the drives on Windows, "/" elsewhere, as the system spells them.
    explicit FolderTree(const std::vector<std::string>& roots, QObject* parent = nullptr);
    ~FolderTree() override;

    // The folder of the row, "" for none.
    std::string path(const QModelIndex& index) const;
    // The row of the absolute `folder`, the folders on the way to it listed (a hidden one it
    // lies in shown too); invalid when it is no folder under one of the roots.
    QModelIndex find(const std::string& folder);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    std::unique_ptr<Node> makeChild(Node& node, const std::string& name);
    // Fills the node's rows from the folder, once.
    void list(Node& node);
    // A folder the listing leaves out (a hidden one), at its place among the rows.
    Node* addChild(Node& node, const std::string& name);

    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace velk::ui
