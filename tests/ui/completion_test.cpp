// The editable lists offer their remembered entries while the user types, matching case, and
// take none of them until one is picked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

#include "support/fakes.h"
#include "ui/mainwindow.h"
#include "widgetinput.h"

namespace velk::ui {
namespace {

// Types into the editable boxes of a window built on fakes and reads back what each box's
// completer offers. The lists go into the model first and showModel hands them to the boxes; each
// case then clears the line, sends the keys and compares the matches in list order.
TEST(Completion, TypingOffersTheEntriesThatBeginTheSameWay) {
    test::Fakes fakes;
    MainWindow window{fakes.services};
    MainModel& model = window.model();
    // "bob" and "Bob" both begin entries here, so a match that ignored case would offer three
    // instead of two or one.
    model.to_addr = {{"bob@example.org", "alice@example.org", "Bob@other.org", "bobby@example.org"},
                     ""};
    model.newsgroup = {{"alt.test", "alt.anonymous"}, ""};
    window.showModel();
    window.show();
    window.activateWindow();
    QApplication::processEvents();

    struct Case {
        const char* box;
        const char* typed;
        QStringList offered;
    } cases[] = {
        {"to_addr", "bob", {"bob@example.org", "bobby@example.org"}},
        {"to_addr", "Bob", {"Bob@other.org"}},
        {"newsgroup", "alt.a", {"alt.anonymous"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
        QComboBox* box = window.control<QComboBox>(c.box);
        box->lineEdit()->clear();
        box->lineEdit()->setFocus();
        keys::type(box->lineEdit(), QString::fromLatin1(c.typed));

        QCompleter* completer = box->completer();
        ASSERT_NE(nullptr, completer);
        QStringList offered;
        // setCurrentRow returns false past the last match, which ends the walk.
        for (int row = 0; completer->setCurrentRow(row); ++row)
            offered << completer->currentCompletion();
        EXPECT_EQ(c.offered, offered);
        // The box must still hold just the typed letters, with no entry filled in.
        EXPECT_EQ(c.typed, box->currentText().toStdString());
    }
}

}  // namespace
}  // namespace velk::ui
