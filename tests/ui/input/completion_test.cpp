// The editable lists offer no completion while the user types: its popup took the next mouse
// click under X, so the click meant for Subject left the typing in To. What is typed stays as
// typed, and the drop-down still holds the remembered entries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "support/fakes.h"
#include "ui/windows/mainwindow.h"
#include "ui/widgetinput.h"

namespace velk::ui {
namespace {

TEST(Completion, TypingARememberedEntryOffersNothingAndKeepsTheText) {
    test::Fakes fakes;
    MainWindow window{fakes.services};
    MainModel& model = window.model();
    model.from_addr = {{"nym", "Anon User"}, ""};
    model.to_addr = {{"bob@example.org", "Bob@other.org"}, ""};
    model.newsgroup = {{"alt.test", "alt.anonymous"}, ""};
    model.cbofirsthop = {{"Auto", "frell"}, "Auto"};
    model.cbolasthop = {{"Auto", "cassandra"}, "Auto"};
    window.showModel();
    window.show();
    window.activateWindow();
    QApplication::processEvents();

    struct Case {
        const char* box;
        const char* typed;
    } cases[] = {
        {"from_addr", "ny"},         {"to_addr", "bob"},    {"to_addr", "bob@example.org"},
        {"newsgroup", "alt.a"},      {"cbofirsthop", "Au"}, {"cbofirsthop", "fre"},
        {"cbolasthop", "cassandra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
        QComboBox* box = window.control<QComboBox>(c.box);
        box->lineEdit()->clear();
        box->lineEdit()->setFocus();
        keys::type(box->lineEdit(), QString::fromLatin1(c.typed));
        QApplication::processEvents();

        EXPECT_EQ(nullptr, box->completer());
        EXPECT_EQ(nullptr, QApplication::activePopupWidget());
        EXPECT_EQ(c.typed, box->currentText().toStdString());
        EXPECT_EQ(2, box->count());
    }
}

}  // namespace
}  // namespace velk::ui
