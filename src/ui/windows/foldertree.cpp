/*
 * Serves a folder hierarchy to a Qt view, reading each folder only when it is needed. A row is a
 * Node whose address travels in the QModelIndex as its internal pointer; nodeOf and indexOf
 * convert between the two. A view asks hasChildren and canFetchMore, then fetchMore runs list,
 * which reads one folder and announces its rows. find walks a path through the same list, adding
 * with addChild what a listing left out. Nodes are added but not removed, so the pointer in an
 * index holds as long as the tree.
 */
#include "ui/windows/foldertree.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

#include "core/files.h"
#include "core/platform.h"
#include "core/text.h"

namespace velk::ui {

// Held by unique_ptr so that its address stays put when the vector around it grows or is moved:
// indexes already handed out point straight at it. A root has a null `parent`.
struct FolderTree::Node {
    std::string path;
    std::string name;  // as the system spells it
    QString shown;
    Node* parent = nullptr;
    // Tells a folder read and found empty from one not read yet; both have no children.
    bool listed = false;
    std::vector<std::unique_ptr<Node>> children;

    // Not for roots, as `parent` is followed unchecked; indexOf looks those up in `roots_` itself.
    int row() const {
        const auto& siblings = parent->children;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == this) return static_cast<int>(i);
        return 0;
    }
};

namespace {

// On Windows only A to Z are folded, so "Temp" equals "TEMP", while other bytes must match
// exactly. Elsewhere two names differing in case are two folders.
bool sameName(const std::string& a, const std::string& b) {
    if (!kWindowsPaths) return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

bool startsWithRoot(const std::string& folder, const std::string& root) {
    return folder.size() >= root.size() && sameName(folder.substr(0, root.size()), root);
}

}  // namespace

QString folderDisplayName(const std::string& name) {
    QString shown;
    for (std::size_t at = 0; at < name.size();) {
        char32_t ignored;
        const std::size_t length = utf8At(name, at, ignored);
        if (length > 0) {
            shown += QString::fromUtf8(name.data() + at, static_cast<qsizetype>(length));
            at += length;
            continue;
        }
        // One byte is taken, so decoding resumes right behind it: the bytes 41 E9 42 read as A, é,
        // B, since Latin-1 values equal the first 256 Unicode code points.
        const auto stray = static_cast<unsigned char>(name[at++]);
        if (stray >= 0xA0)
            shown += QChar(stray);
        else
            shown += QStringLiteral("\\x%1").arg(stray, 2, 16, QLatin1Char('0')).toUpper();
    }
    return shown;
}

FolderTree::FolderTree(const std::vector<std::string>& roots, QObject* parent)
    : QAbstractItemModel(parent) {
    for (const std::string& root : roots) {
        auto node = std::make_unique<Node>();
        node->path = node->name = root;
        node->shown = QString::fromStdString(root);
        roots_.push_back(std::move(node));
    }
}

FolderTree::~FolderTree() = default;

FolderTree::Node* FolderTree::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

// A null node gives the invalid index, Qt's mark for the top level; parent() relies on this for
// the roots.
QModelIndex FolderTree::indexOf(const Node* node) const {
    if (!node) return {};
    int row = 0;
    if (node->parent) {
        row = node->row();
    } else {
        for (std::size_t i = 0; i < roots_.size(); ++i)
            if (roots_[i].get() == node) row = static_cast<int>(i);
    }
    return createIndex(row, 0, const_cast<Node*>(node));
}

std::string FolderTree::path(const QModelIndex& index) const {
    const Node* node = nodeOf(index);
    return node ? node->path : std::string();
}

namespace {

// Sorted as a file manager sorts, letters alike whatever their case.
QString sortKey(const QString& shown) { return shown.toCaseFolded(); }

}  // namespace

// Only builds the node. The caller puts it among the children, between beginInsertRows and
// endInsertRows.
std::unique_ptr<FolderTree::Node> FolderTree::makeChild(Node& node, const std::string& name) {
    auto child = std::make_unique<Node>();
    child->path = inFolder(node.path, name);
    child->name = name;
    child->shown = folderDisplayName(name);
    child->parent = &node;
    return child;
}

void FolderTree::list(Node& node) {
    if (node.listed) return;
    // Set before reading, so a folder that yields nothing is not read again and hasChildren stops
    // offering to open it.
    node.listed = true;
    std::vector<std::unique_ptr<Node>> found;
    for (const std::string& name : listFolders(node.path)) found.push_back(makeChild(node, name));
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return sortKey(a->shown) < sortKey(b->shown);
    });
    // Qt's last row is inclusive, so no folders would announce the range 0 to -1.
    if (found.empty()) return;
    beginInsertRows(indexOf(&node), 0, static_cast<int>(found.size()) - 1);
    // Replaces the whole vector, which is right only while it is empty: find calls addChild on a
    // node after list has run on it.
    node.children = std::move(found);
    endInsertRows();
}

FolderTree::Node* FolderTree::addChild(Node& node, const std::string& name) {
    auto child = makeChild(node, name);
    const QString key = sortKey(child->shown);
    // The first child with a greater key marks the place, so a name with an equal key goes behind
    // its equals and the order made by list is kept. With "bin" and "src" present, ".cache" gets
    // row 0 and "lib" row 1.
    const auto at = std::find_if(node.children.begin(), node.children.end(),
                                 [&](const auto& c) { return key < sortKey(c->shown); });
    const int row = static_cast<int>(at - node.children.begin());
    beginInsertRows(indexOf(&node), row, row);
    Node* added = node.children.insert(at, std::move(child))->get();
    endInsertRows();
    return added;
}

QModelIndex FolderTree::find(const std::string& folder) {
    Node* node = nullptr;
    // The longest matching root wins: with roots "/" and "/mnt/", the folder "/mnt/disk" starts
    // from "/mnt/".
    for (const auto& root : roots_)
        if (startsWithRoot(folder, root->path) && (!node || root->path.size() > node->path.size()))
            node = root.get();
    if (!node) return {};
    std::size_t at = node->path.size();
    // Takes one part per turn; runs of separators and a trailing one yield no part.
    // "/usr//lib/../bin" steps to usr, lib, back to usr, then bin.
    while (at < folder.size()) {
        while (at < folder.size() && isSeparator(folder[at])) ++at;
        std::size_t end = at;
        while (end < folder.size() && !isSeparator(folder[end])) ++end;
        const std::string part = folder.substr(at, end - at);
        at = end;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // At a root ".." stays where it is.
            if (node->parent) node = node->parent;
            continue;
        }
        // Must precede the search, or an unread folder would seem to lack the part. Rows listed on
        // the way stay even when the search fails later.
        list(*node);
        const auto named = std::find_if(node->children.begin(), node->children.end(),
                                        [&](const auto& c) { return sameName(c->name, part); });
        if (named != node->children.end()) {
            node = named->get();
        } else if (isDirectory(inFolder(node->path, part))) {
            // Once added it is an ordinary child, so the next find meets it in the search above
            // and adds no second row.
            node = addChild(*node, part);  // hidden, so not listed
        } else {
            return {};
        }
    }
    return indexOf(node);
}

QModelIndex FolderTree::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) {
        if (row >= static_cast<int>(roots_.size())) return {};
        return createIndex(row, 0, roots_[static_cast<std::size_t>(row)].get());
    }
    const Node* node = nodeOf(parent);
    // An unread folder has no children yet, so any row in it is refused until fetchMore has run.
    if (row >= static_cast<int>(node->children.size())) return {};
    return createIndex(row, 0, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex FolderTree::parent(const QModelIndex& child) const {
    const Node* node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int FolderTree::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    const Node* node = nodeOf(parent);
    return static_cast<int>(node ? node->children.size() : roots_.size());
}

int FolderTree::columnCount(const QModelIndex&) const { return 1; }

QVariant FolderTree::data(const QModelIndex& index, int role) const {
    const Node* node = nodeOf(index);
    if (!node) return {};
    if (role == Qt::DisplayRole) return node->shown;
    if (role == Qt::DecorationRole)
        return QApplication::style()->standardIcon(node->parent ? QStyle::SP_DirIcon
                                                                : QStyle::SP_DriveHDIcon);
    return {};
}

bool FolderTree::hasChildren(const QModelIndex& parent) const {
    const Node* node = nodeOf(parent);
    if (!node) return !roots_.empty();
    // An unread folder claims children so that the view lets the user open it; after the read the
    // answer is exact.
    return !node->listed || !node->children.empty();
}

bool FolderTree::canFetchMore(const QModelIndex& parent) const {
    const Node* node = nodeOf(parent);
    return node && !node->listed;
}

void FolderTree::fetchMore(const QModelIndex& parent) {
    if (Node* node = nodeOf(parent)) list(*node);
}

}  // namespace velk::ui
