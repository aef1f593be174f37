// What the user types, pastes or picks is what the model holds, and what velk.ini keeps.
#include <gtest/gtest.h>

#include <fstream>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include "core/files.h"
#include "core/settings.h"
#include "support/fakes.h"
#include "ui/windows/mainwindow.h"
#include "widgetinput.h"

namespace velk::ui {
namespace {

class UserInput : public ::testing::Test {
  protected:
    void SetUp() override {
        model.progdir = dir.path() + "/";
        window.showModel();
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }

    QComboBox* combo(const char* name) { return window.control<QComboBox>(name); }
    // The line edit that takes the keys of a single-line box of either kind.
    QWidget* typingArea(const char* name) {
        if (QComboBox* box = combo(name)) return box->lineEdit();
        return window.control(name);
    }

    test::TempDir dir;
    test::Fakes fakes;
    MainWindow window{fakes.services};
    MainModel& model = window.model();
};

TEST_F(UserInput, APastedLineBreakInASingleLineBoxBecomesOneBlank) {
    struct Case {
        const char* box;
        std::string MainModel::*text;  // a plain text box
        ComboState MainModel::*combo;  // or an editable list
    };
    const Case cases[] = {
        {"subject", &MainModel::subject, nullptr},
        {"refer", &MainModel::refer, nullptr},
        {"to_addr", nullptr, &MainModel::to_addr},
        {"from_addr", nullptr, &MainModel::from_addr},
        {"newsgroup", nullptr, &MainModel::newsgroup},
        {"cbohopselect", nullptr, &MainModel::cbohopselect},
        {"cbofirsthop", nullptr, &MainModel::cbofirsthop},
        {"cbolasthop", nullptr, &MainModel::cbolasthop},
        {"cbom2n", nullptr, &MainModel::cbom2n},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QWidget* area = typingArea(c.box);
        area->setFocus();
        keys::press(area, Qt::Key_A, QString(), Qt::ControlModifier);  // typing replaces it all
        keys::type(area, "a");
        keys::paste(area, "one\r\ntwo\nthree\r");
        const std::string held = c.text ? model.*c.text : (model.*c.combo).text;
        EXPECT_EQ("aone two three ", held);
    }
    EXPECT_EQ("aone two three ", model.newsline);
}

TEST_F(UserInput, APastedFromSurvivesAddAndTheNextStart) {
    model.sigline1 = "sig one";
    model.mnuqwipe = true;
    model.bodyFontSize = 12;
    model.cbofirsthop.entries = {"Auto", "frell"};
    window.showModel();

    keys::paste(combo("from_addr")->lineEdit(), "Anon\r\nUser");
    window.control<QPushButton>("cmdfrom")->click();

    std::string text, error;
    ASSERT_TRUE(readFile(dir.file("velk.ini"), text, error)) << error;
    SettingsRecord read;
    readSettingsText(text, read);
    EXPECT_EQ(std::vector<std::string>{"Anon User"}, read.from);
    EXPECT_EQ("Anon User", read.fromChoice);
    EXPECT_EQ("sig one", read.sigline1);
    EXPECT_TRUE(read.quietWipe);
    EXPECT_EQ(12, read.fontSize);
    EXPECT_EQ(model.cbofirsthop.entries, read.firsthops);
}

TEST_F(UserInput, AnEditableListKeepsExactlyWhatWasTyped) {
    struct Case {
        const char* box;
        ComboState MainModel::*state;
        std::vector<std::string> remembered;
        const char* typed;
    };
    const Case cases[] = {
        {"to_addr", &MainModel::to_addr, {"bob@example.org.uk"}, "bob@example.org"},
        {"to_addr", &MainModel::to_addr, {"bob@example.org"}, "Bob@Example.org"},
        {"from_addr", &MainModel::from_addr, {"Anonymous"}, "anon"},
        {"newsgroup", &MainModel::newsgroup, {"alt.test.moderated", "ALT.TEST"}, "alt.test"},
        {"cbofirsthop", &MainModel::cbofirsthop, {"Auto", "frell"}, "Fre"},
        {"cbolasthop", &MainModel::cbolasthop, {"Auto", "Tonga"}, "tonga"},
        {"cbom2n", &MainModel::cbom2n, {"None", "@gw.invalid"}, "@GW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
        (model.*c.state) = {c.remembered, ""};
        window.showModel();
        QWidget* area = typingArea(c.box);
        area->setFocus();
        keys::type(area, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.typed, (model.*c.state).text);
        keys::press(area, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(c.typed, (model.*c.state).text);
        keys::press(area, Qt::Key_Tab, QStringLiteral("\t"));  // leave the box
        EXPECT_EQ(c.typed, (model.*c.state).text);
        EXPECT_EQ(c.typed, combo(c.box)->currentText().toStdString());
    }
}

TEST_F(UserInput, OnlyAChosenEntryOfASurbListIsTaken) {
    struct Case {
        const char* list;
        const char* box;
        std::string MainModel::*choice;
    };
    const Case cases[] = {{"surbfile", "chksurb", &MainModel::replysurb},
                          {"includefile", "chkincsurb", &MainModel::incsurb}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::ofstream(dir.file("a.srb")) << "a";
        std::ofstream(dir.file("b.srb")) << "b";
        model.surbfile.folder = model.includefile.folder = dir.path();
        window.showModel();
        window.control<QAbstractButton>(c.box)->click();
        ASSERT_EQ("", model.*c.choice);
        auto* list = window.control<QListWidget>(c.list);
        ASSERT_EQ(2, list->count());

        list->setFocus(Qt::TabFocusReason);  // tabbing in marks a row, and chooses nothing
        QApplication::processEvents();
        EXPECT_EQ("", model.*c.choice);
        keys::press(list, Qt::Key_Space, QStringLiteral(" "));
        EXPECT_EQ("a.srb", model.*c.choice);
        keys::press(list, Qt::Key_Down, QString());
        EXPECT_EQ("b.srb", model.*c.choice);
        keys::click(list->viewport(), list->visualItemRect(list->item(0)).center());
        EXPECT_EQ("a.srb", model.*c.choice);
    }
}

TEST_F(UserInput, ASubjectTheClientWouldRefuseStopsTheSendWithTheFormKept) {
    model.mmdir = model.curdir = dir.path();
    model.cbohopselect.text = "6";
    model.cbofirsthop.text = model.cbolasthop.text = "Auto";
    window.showModel();
    keys::type(typingArea("to_addr"), "bob@example.org");
    keys::type(typingArea("subject"), QStringLiteral("Caf\u00E9 au lait"));
    keys::type(window.control("msg_body"), "Hello");
    fakes.prompter.expect(
        test::msg("The Subject holds \"\xC3\xA9\" at position 4. The client "
                  "accepts only plain ASCII letters, digits and punctuation.",
                  kProgramTitle, Buttons::Ok, Icon::Critical));

    window.control<QPushButton>("sendmsg")->click();

    EXPECT_TRUE(fakes.launcher.launches.empty());
    EXPECT_FALSE(entryExists(dir.file("tmsg.txt")));
    EXPECT_EQ("Caf\xC3\xA9 au lait", model.subject);
    EXPECT_EQ("bob@example.org", combo("to_addr")->currentText().toStdString());
    EXPECT_EQ("Hello", model.msg_body);
}

// Qt's warnings while the test runs; the message handler takes no context of its own.
QStringList* caughtWarnings = nullptr;
void catchWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (caughtWarnings && type == QtWarningMsg) caughtWarnings->append(text);
}

// A hand-edited size outside the font list's 8 to 16 stays in the model and the file; the body
// shows the nearest listed extreme, so it stays readable and Qt never gets 0 or below. A size
// no font can have is written as the size shown, not as a line of hundreds of digits.
TEST_F(UserInput, AFontSizeOutsideEightToSixteenIsKeptButShownAtTheNearest) {
    const struct {
        double size;
        double shown;
        double saved;
    } cases[] = {{0.0, 8, 0},        {-3.0, 8, -3},    {7.5, 8, 7.5},   {8, 8, 8},
                 {8.25, 8.25, 8.25}, {12, 12, 12},     {16, 16, 16},    {16.5, 16, 16.5},
                 {1638, 16, 1638},   {100000, 16, 16}, {1e300, 16, 16}, {-1e300, 8, 8}};
    for (const auto& [size, shown, saved] : cases) {
        SCOPED_TRACE(size);
        QStringList warnings;
        caughtWarnings = &warnings;
        QtMessageHandler before = qInstallMessageHandler(catchWarning);
        model.bodyFontSize = size;  // as a hand-edited velk.ini gives it
        window.showModel();
        window.showModel();  // before every box
        qInstallMessageHandler(before);
        caughtWarnings = nullptr;

        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(shown, window.control<QTextEdit>("msg_body")->font().pointSizeF());
        window.control<QPushButton>("cmdto")->click();  // Add writes velk.ini
        std::string text, error;
        ASSERT_TRUE(readFile(dir.file("velk.ini"), text, error)) << error;
        SettingsRecord read;
        readSettingsText(text, read);
        EXPECT_EQ(saved, read.fontSize);
        EXPECT_EQ(size, model.bodyFontSize);
    }
}

TEST(WindowLifetime, ABoxThatCommitsAsTheWindowGoesWritesIntoALiveModel) {
    // A box whose completer ignores case puts the matching entry in when it loses the focus,
    // and it loses it while the window goes. The model must still be there: a sanitizer or
    // valgrind run reports the write into freed memory otherwise.
    test::Fakes fakes;
    auto window = std::make_unique<MainWindow>(fakes.services);
    // Longer than a short string's inner buffer, so a freed model's text lives in freed memory.
    window->model().newsgroup.entries = {"alt.anonymous.messages"};
    window->showModel();
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    QComboBox* box = window->control<QComboBox>("newsgroup");
    auto* folding = new QCompleter(box->model(), box);
    folding->setCaseSensitivity(Qt::CaseInsensitive);
    folding->setCompletionMode(QCompleter::InlineCompletion);
    box->setCompleter(folding);
    box->setFocus();
    keys::type(box->lineEdit(), "ALT.ANONYMOUS.MESSAGES");
    bool committed = false;
    QObject::connect(box, &QComboBox::editTextChanged, [&committed] { committed = true; });

    window.reset();
    EXPECT_TRUE(committed);  // the path ran
}

}  // namespace
}  // namespace velk::ui
