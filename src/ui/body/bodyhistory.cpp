#include "ui/body/bodyhistory.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "ui/body/bodytext.h"

namespace velk::ui {
namespace {

// A new document that lays text out as `like` does.
QTextDocument* documentLike(const QTextDocument& like, QObject* parent) {
    auto* document = new QTextDocument(parent);
    document->setDefaultFont(like.defaultFont());
    document->setDefaultTextOption(like.defaultTextOption());
    document->setDocumentMargin(like.documentMargin());
    document->setIndentWidth(like.indentWidth());
    document->setUseDesignMetrics(like.useDesignMetrics());
    document->setDefaultCursorMoveStyle(like.defaultCursorMoveStyle());
    document->setUndoRedoEnabled(like.isUndoRedoEnabled());
    return document;
}

}  // namespace

BodyHistory::BodyHistory(QTextEdit& editor, qsizetype keptCharacters)
    : QObject(&editor),
      editor_(editor),
      keptCharacters_(keptCharacters),
      byWords_(editor.wordWrapMode()) {
    editor_.installEventFilter(this);
    // A mouse's context menu goes to the viewport, the menu key's to the editor.
    editor_.viewport()->installEventFilter(this);
    watch(editor_.document());
}

void BodyHistory::replace(const QString& text) {
    dropAhead();
    const QTextDocument& current = *editor_.document();
    const bool nothingBack = current.isEmpty() && !current.isUndoAvailable() && behind_.empty();
    // Filled before the editor shows it, so no line is laid out on the way in: that is also
    // quicker than the editor's own setPlainText.
    QTextDocument* fresh = documentLike(current, &editor_);
    QTextOption option = fresh->defaultTextOption();
    option.setWrapMode(wrapsAnywhere(text) ? QTextOption::WrapAnywhere : byWords_);
    fresh->setDefaultTextOption(option);
    fresh->setPlainText(text);
    step(behind_, {fresh, 0});
    if (nothingBack) {
        delete behind_.back().document;
        behind_.pop_back();
    }
    dropOldest();
}

bool BodyHistory::canGoBack() const {
    return !behind_.empty() && !editor_.document()->isUndoAvailable();
}

bool BodyHistory::canGoForward() const {
    return !ahead_.empty() && !editor_.document()->isRedoAvailable();
}

void BodyHistory::goBack() {
    const Held previous = behind_.back();
    behind_.pop_back();
    step(ahead_, previous);
    emit stepped();
}

void BodyHistory::goForward() {
    const Held next = ahead_.back();
    ahead_.pop_back();
    step(behind_, next);
    emit stepped();
}

void BodyHistory::step(std::vector<Held>& to, Held next) {
    const QScopedValueRollback own(ownStep_, true);
    QTextDocument* current = editor_.document();
    // The editor deletes a document of its own when it is given another one.
    current->setParent(&editor_);
    to.push_back({current, editor_.textCursor().position()});
    // The font may have changed while it waited.
    next.document->setDefaultFont(current->defaultFont());
    // The editor gives the document it takes its own wrapping and lays it out; a change of its
    // wrapping lays out the document it shows.
    const QTextOption::WrapMode wrap = next.document->defaultTextOption().wrapMode();
    if (wrap != editor_.wordWrapMode()) {
        editor_.setDocument(&blank_);
        editor_.setWordWrapMode(wrap);
    }
    editor_.setDocument(next.document);
    // A layout left to a document out of sight would go on laying it out from the event loop,
    // and keep every line's layout: the editor makes a new one when it shows it again.
    current->setDocumentLayout(nullptr);
    QTextCursor cursor(next.document);
    cursor.setPosition(std::clamp(next.position, 0, next.document->characterCount() - 1));
    editor_.setTextCursor(cursor);
    watch(next.document);
}

void BodyHistory::watch(QTextDocument* document) {
    connect(document, &QTextDocument::contentsChanged, this, &BodyHistory::changed,
            Qt::UniqueConnection);
}

void BodyHistory::changed() {
    // A change that is not a step or an undo or redo of the document's own starts a new future.
    if (!ownStep_) dropAhead();
}

void BodyHistory::undo() { undoOrRedo(true); }

void BodyHistory::redo() { undoOrRedo(false); }

void BodyHistory::undoOrRedo(bool back) {
    if (back ? canGoBack() : canGoForward()) {
        back ? goBack() : goForward();
        return;
    }
    const QScopedValueRollback own(ownStep_, true);
    back ? editor_.undo() : editor_.redo();
}

void BodyHistory::dropAhead() {
    for (const Held& held : ahead_) delete held.document;
    ahead_.clear();
}

void BodyHistory::dropOldest() {
    qsizetype held = 0;
    auto kept = behind_.end();
    while (kept != behind_.begin()) {
        held += std::prev(kept)->document->characterCount();
        if (held > keptCharacters_ && kept != behind_.end()) break;
        --kept;
    }
    for (auto it = behind_.begin(); it != kept; ++it) delete it->document;
    behind_.erase(behind_.begin(), kept);
}

bool BodyHistory::eventFilter(QObject* watched, QEvent* event) {
    // With no other document the editor's own undo and redo do it all.
    const bool others = !behind_.empty() || !ahead_.empty();
    if (event->type() == QEvent::KeyPress && others) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo)) {
            undo();
            return true;
        }
        if (key->matches(QKeySequence::Redo)) {
            redo();
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu && others) {
        showMenu(event);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The editor's own menu, its Undo and Redo also reaching the documents behind and ahead.
void BodyHistory::showMenu(QEvent* event) {
    QMenu* menu = editor_.createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        const bool undo = action->objectName() == QLatin1String("edit-undo");
        const bool redo = action->objectName() == QLatin1String("edit-redo");
        if (!undo && !redo) continue;
        action->setEnabled(action->isEnabled() || (undo ? canGoBack() : canGoForward()));
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, undo ? &BodyHistory::undo : &BodyHistory::redo);
    }
    menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
}

}  // namespace velk::ui
