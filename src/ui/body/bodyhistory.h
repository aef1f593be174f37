#pragma once
// Velk's own changes of the body (a reply, a listing, a clearing) as steps that Ctrl+Z takes
// back. Replacing 5 MiB inside one document records every line removed and inserted and costs
// a third more than filling a new document; so each change puts its text into a new document,
// filled before the editor shows it, and the document it replaced, with its own undo history,
// waits behind it (unless it was empty and untouched). Undo at the start of a document's history
// goes back to the one before it, redo at its end forward again, by key and by the editor's
// context menu; typing drops what lay ahead, as in one document. A document held back gives up
// its layout but keeps its text and lines (some 4 bytes a character), so the oldest are let go
// once those held hold more than `keptCharacters` together; the one Velk replaced last stays.
// A text with words far wider than the editor is broken anywhere (see wrapsAnywhere), and each
// document keeps its wrapping when it comes back.
#include <QObject>
#include <QString>
#include <QTextDocument>
#include <QTextOption>
#include <vector>

class QTextDocument;
class QTextEdit;

namespace velk::ui {

class BodyHistory : public QObject {
    Q_OBJECT
  public:
    explicit BodyHistory(QTextEdit& editor, qsizetype keptCharacters = 16 * 1024 * 1024);

    // Puts `text` into the editor, the cursor at its start, as one step back from the text it
    // held before.
    void replace(const QString& text);

  signals:
    // Undo or redo brought another document into the editor.
    void stepped();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Held {
        QTextDocument* document;
        int position;
    };
    bool canGoBack() const;
    bool canGoForward() const;
    // Undo and redo within the document shown, or a step to the one behind or ahead of it.
    void undo();
    void redo();
    void undoOrRedo(bool back);
    void goBack();
    void goForward();
    // Puts the editor's document on `to` and shows `next` in its place.
    void step(std::vector<Held>& to, Held next);
    void watch(QTextDocument* document);
    void changed();
    void dropAhead();
    void dropOldest();
    void showMenu(QEvent* event);

    QTextEdit& editor_;
    const qsizetype keptCharacters_;
    // The editor's own wrapping, for text without such words.
    const QTextOption::WrapMode byWords_;
    // Shown for a moment while the editor's wrapping changes, so that no other document is
    // laid out again in the wrapping that it is leaving.
    QTextDocument blank_;
    std::vector<Held> behind_, ahead_;
    // Set while a change comes from a step or from the document's own undo or redo.
    bool ownStep_ = false;
};

}  // namespace velk::ui
