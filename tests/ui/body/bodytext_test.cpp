// The body's bytes survive a trip through the editor's document, and the user's own text
// comes back as the UTF-8 it is.
#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

#include "ui/body/bodytext.h"

namespace velk::ui {
namespace {

std::string throughDocument(const std::string& bytes) {
    QTextDocument document;
    QTextCursor(&document).insertText(bodyForEditor(bytes));
    return bodyFromEditor(document.toRawText());
}

const std::string kBodies[] = {
    "plain\r\nlines\r\n",
    "a\xc2\xa0z",                                             // non-breaking space
    "a\xe2\x80\xa8z\xe2\x80\xa9",                             // line and paragraph separators
    "a\rz\n\r\r\n\n",                                         // bare CR, bare LF, mixed
    std::string("\0\x01\x7f\t", 4),                           // NUL, controls, a tab
    "\xff\xc3(\xed\xa0\x80\xc0\xaf\xf4\x90\x80\x80\xe2\x82",  // not UTF-8, cut short
    "\xef\x9c\x80\xef\x9f\xbf",                   // the stand-ins' own range, U+F700 U+F7FF
    "\xef\xb7\x90\xef\xbf\xbc",                   // U+FDD0, U+FFFC
    "Jos\xc3\xa9 \xf0\x9f\x98\x80 \xe2\x82\xac",  // letters outside ASCII and beyond the BMP
    "\x1f\x20\x7e\x7f\x80",                       // either side of printable ASCII
};

TEST(BodyText, EveryByteSurvivesTheDocument) {
    for (const std::string& body : kBodies) EXPECT_EQ(body, throughDocument(body));
}

// Long plain runs go through in wider steps: a character of any kind, at any place among them,
// is shown as it is alone.
TEST(BodyText, APlainRunAroundAnyCharacterChangesNothing) {
    for (const std::string& body : kBodies) {
        for (int before = 0; before < 20; ++before) {
            const std::string plain(static_cast<std::size_t>(before), 'x');
            EXPECT_EQ(QString::fromStdString(plain) + bodyForEditor(body) + QString(17, 'y'),
                      bodyForEditor(plain + body + std::string(17, 'y')))
                << before;
        }
    }
}

TEST(BodyText, TheEditorShowsLinesAndKeepsTheRestVisible) {
    EXPECT_EQ(QStringLiteral("one\ntwo"), bodyForEditor("one\r\ntwo"));
    EXPECT_EQ(QString::fromUtf8("a\xc2\xa0z\xe2\x80\xa8"), bodyForEditor("a\xc2\xa0z\xe2\x80\xa8"));
    EXPECT_EQ(3, bodyForEditor("a\xffz").size());  // one stand-in for the one byte
}

// Broken at word ends first, a word far wider than the editor is looked through again for each
// line it fills: only where such words would cost more than moments is the text broken anywhere.
TEST(BodyText, OnlyWordsFarWiderThanTheEditorAreWrappedAnywhere) {
    const QString word(100000, 'x');
    const struct {
        const char* name;
        QString text;
        bool anywhere;
    } cases[] = {
        {"two megabytes of words", QStringLiteral("word ").repeated(400000), false},
        {"lines that each fit", (QString(76, 'x') + '\n').repeated(30000), false},
        {"a word of 40,000 characters", QString(40000, 'x'), false},
        {"a word of 100,000 characters", "From: a\n\n" + word + "\nend", true},
        {"a hundred words of 5,000", (QString(5000, 'x') + ' ').repeated(100), true},
        // A non-breaking space is no place to break a line.
        {"joined by non-breaking spaces", (QString(9, 'x') + QChar(0xA0)).repeated(10000), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.anywhere, wrapsAnywhere(c.text)) << c.name;
}

TEST(BodyText, WhatTheUserTypedComesBackAsUtf8WithCrLf) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(
        QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                          "e\n\xf0\x9f\x98\x80"));
    EXPECT_EQ(
        "Gr\xc3\xbc\xc3\x9f"
        "e\r\n\xf0\x9f\x98\x80",
        bodyFromEditor(document.toRawText()));
}

}  // namespace
}  // namespace velk::ui
