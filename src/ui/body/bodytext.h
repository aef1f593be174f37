#pragma once
// The body's bytes as the editor's text and back, losing nothing. A QTextDocument turns some
// characters into others (a CR or a U+2029 into a paragraph break) and cannot hold bytes that
// are not UTF-8: each byte of those goes into the editor as a character of its own from a
// private-use range, shown as a box, and comes back as that byte. CR LF is the editor's line
// break.
#include <QString>
#include <string>

namespace velk::ui {

// The text to put into the editor for `bytes`.
QString bodyForEditor(const std::string& bytes);

// The bytes for the editor's raw text (QTextDocument::toRawText, paragraph breaks as U+2029).
std::string bodyFromEditor(const QString& raw);

// Whether the editor is to break the lines of `text` anywhere, not at word ends first. Qt
// looks for the end of a word again on each line that the word fills, so a word far wider
// than the editor costs the square of its length: two words of a megabyte held the window for
// a minute. Broken anywhere, such a word breaks where it did and costs its length; words that
// fit a line wrap the same either way.
bool wrapsAnywhere(const QString& text);

}  // namespace velk::ui
