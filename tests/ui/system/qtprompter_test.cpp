// The app's boxes: exact buttons, icon and title, and the answer each way of leaving gives.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/system/qtprompter.h"

namespace velk::ui {
namespace {

// Runs `act` on the modal box as soon as it is up.
void whenShown(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        act(box);
    });
}

struct BoxCase {
    const char* label;
    Box box;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QString title;
    QMessageBox::StandardButton press;  // NoButton: close the box instead
    Answer answer;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.label; }

class QtPrompterTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtPrompterTest, ShowsTheBoxAndReturnsTheAnswer) {
    const BoxCase& c = GetParam();
    QtPrompter prompter;
    bool shownFirst = false;
    prompter.setBeforeBox([&] { shownFirst = QApplication::activeModalWidget() == nullptr; });
    bool inspected = false;
    whenShown([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        inspected = true;
        EXPECT_EQ(box->standardButtons(), c.buttons);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->windowTitle(), c.title);
        EXPECT_EQ(box->text(), "first <line>\nsecond line");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        if (c.press != QMessageBox::NoButton) {
            box->button(c.press)->click();
            return;
        }
        box->close();
        // A box of Yes and No has no answer to assume: it stays until one is chosen.
        if (box->isVisible()) box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(prompter.message(c.box), c.answer);
    EXPECT_TRUE(inspected);
    EXPECT_TRUE(shownFirst);
}

const char* kText = "first <line>\r\nsecond line";

INSTANTIATE_TEST_SUITE_P(
    Boxes, QtPrompterTest,
    ::testing::Values(BoxCase{"OkPressed",
                              {kText, "Configuration Alert", Buttons::Ok, Icon::Information},
                              QMessageBox::Ok,
                              QMessageBox::Information,
                              "Configuration Alert",
                              QMessageBox::Ok,
                              Answer::Ok},
                      BoxCase{"OkClosed",
                              {kText, "", Buttons::Ok, Icon::None},
                              QMessageBox::Ok,
                              QMessageBox::NoIcon,
                              "Velk",
                              QMessageBox::NoButton,
                              Answer::Ok},
                      BoxCase{"OkCancelOk",
                              {kText, "Velk", Buttons::OkCancel, Icon::None},
                              QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::NoIcon,
                              "Velk",
                              QMessageBox::Ok,
                              Answer::Ok},
                      BoxCase{"OkCancelClosed",
                              {kText, "Velk", Buttons::OkCancel, Icon::Critical},
                              QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Critical,
                              "Velk",
                              QMessageBox::NoButton,
                              Answer::Cancel},
                      BoxCase{"YesNoYes",
                              {kText, "Velk", Buttons::YesNo, Icon::Critical},
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Critical,
                              "Velk",
                              QMessageBox::Yes,
                              Answer::Yes},
                      BoxCase{"YesNoClosedStays",
                              {kText, "Velk", Buttons::YesNo, Icon::None},
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::NoIcon,
                              "Velk",
                              QMessageBox::NoButton,
                              Answer::Yes},
                      BoxCase{"YesNoCancelNo",
                              {kText, "Velk", Buttons::YesNoCancel, Icon::None},
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                              QMessageBox::NoIcon,
                              "Velk",
                              QMessageBox::No,
                              Answer::No},
                      BoxCase{"YesNoCancelClosed",
                              {kText, "Velk", Buttons::YesNoCancel, Icon::Information},
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                              QMessageBox::Information,
                              "Velk",
                              QMessageBox::NoButton,
                              Answer::Cancel}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.label); });

TEST(QtPrompterInput, ReturnsTheTypedTextOrNothingOnCancel) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        QtPrompter prompter;
        whenShown([accept](QWidget* widget) {
            auto* dialog = qobject_cast<QInputDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Locate Mixminion.exe");
            EXPECT_EQ(dialog->labelText(), "Please enter\n<the path>\n");
            EXPECT_EQ(dialog->findChild<QLabel*>()->textFormat(), Qt::PlainText);
            EXPECT_EQ(dialog->textValue(), "C:\\old");
            dialog->setTextValue("/opt/mixminion");
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(
            prompter.input("Please enter\r\n<the path>\r\n", "Locate Mixminion.exe", "C:\\old"),
            accept ? "/opt/mixminion" : "");
    }
}

TEST(QtPrompterInput, AskTellsCancelFromAnEmptyAnswer) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        QtPrompter prompter;
        whenShown([accept](QWidget* widget) {
            auto* dialog = qobject_cast<QInputDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue("");
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        std::optional<std::string> answer = prompter.ask("Server?", "Delete Unsent Packets", "x");
        EXPECT_EQ(answer, accept ? std::optional<std::string>("") : std::nullopt);
    }
}

// A key as the user presses it, to whatever in the box has the focus.
void press(QWidget* box, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, key);
}

// Return presses the box's default button, and nothing where it has none: there neither
// Return nor a space answers, only a click.
TEST(QtPrompterKeys, ReturnPressesTheDefaultButtonIfAny) {
    struct Case {
        const char* name;
        Buttons buttons;
        DefaultButton defaultButton;
        std::optional<Answer> byReturn;  // nothing: the box stays
    } cases[] = {
        {"first", Buttons::YesNoCancel, DefaultButton::First, Answer::Yes},
        {"Cancel", Buttons::YesNoCancel, DefaultButton::Cancel, Answer::Cancel},
        {"Cancel where there is none", Buttons::Ok, DefaultButton::Cancel, Answer::Ok},
        {"none", Buttons::YesNo, DefaultButton::None, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtPrompter prompter;
        bool stayed = false;
        whenShown([&](QWidget* box) {
            press(box, Qt::Key_Return);
            press(box, Qt::Key_Space);
            QApplication::processEvents();
            stayed = box->isVisible();
            if (stayed) qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
        });
        const Answer answer =
            prompter.message({"text", "Velk", c.buttons, Icon::None, c.defaultButton});
        EXPECT_EQ(stayed, !c.byReturn);
        EXPECT_EQ(answer, c.byReturn.value_or(Answer::No));
    }
}

// A box that came up without the user's action drops every key for its first second: Return,
// a space or a button's letter typed then, meant for the window, answer nothing.
TEST(QtPrompterKeys, AnUnbiddenBoxTakesNoKeyForItsFirstSecond) {
    QtPrompter prompter;
    QElapsedTimer sinceAsked;
    qint64 answeredAfter = -1;
    bool stayed = false;
    whenShown([&](QWidget* box) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Y, Qt::Key_N}) press(box, key);
        QApplication::processEvents();
        stayed = box->isVisible();
        // Return again and again, as a user who goes on pressing it: the first one after the
        // hold answers.
        auto* again = new QTimer(box);
        QObject::connect(again, &QTimer::timeout, [&, box] {
            answeredAfter = sinceAsked.elapsed();
            press(box, Qt::Key_Return);
        });
        again->start(50);
    });
    sinceAsked.start();
    const Answer answer = prompter.message(unbidden({"text", "Velk", Buttons::YesNo, Icon::None}));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(answer, Answer::Yes);
    EXPECT_GE(answeredAfter, 1000);
}

// The wait prompt closes itself, as if OK were pressed, once the run it waits for has ended;
// a run over before the box comes shows no box at all.
TEST(QtPrompterWait, ABoxWaitingForARunClosesItselfAtItsEnd) {
    for (bool endedBefore : {false, true}) {
        SCOPED_TRACE(endedBefore ? "ended before" : "ends while shown");
        QtPrompter prompter;
        auto end = std::make_shared<RunSignal>();
        if (endedBefore) end->raise({});
        bool sawBox = false;
        QTimer::singleShot(0, [&] {
            sawBox = QApplication::activeModalWidget() != nullptr;
            // The run ends while the box waits; OK is never pressed.
            if (!end->ended) end->raise({});
        });
        const Answer answer = prompter.awaitRun(
            {"wait", "Waiting for DOS Job to finish", Buttons::Ok, Icon::None}, *end);
        QApplication::processEvents();
        EXPECT_EQ(answer, Answer::Ok);
        EXPECT_EQ(sawBox, !endedBefore);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(end->onEnd);  // nothing left pointing at the closed box
    }
}

}  // namespace
}  // namespace velk::ui
