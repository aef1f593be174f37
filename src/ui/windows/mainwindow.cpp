#include "ui/windows/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <optional>

#include "core/settings.h"
#include "queue/servercaps.h"
#include "session/scratch.h"
#include "ui/body/bodyhistory.h"
#include "ui/body/bodytext.h"
#include "ui/form/accessiblenames.h"
#include "ui/form/entrylistmodel.h"
#include "ui/form/fonts.h"
#include "ui/form/layout.h"
#include "ui/form/placement.h"
#include "ui/form/windowresizer.h"
#include "ui/input/keyboard.h"

namespace velk::ui {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Before the window manager has framed the window its frame is unknown; reckon with a common
// title bar and border, except where windows have no frame at all.
QMargins expectedFrame(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    if (outer != inner)
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return {};
    return QMargins(4, 30, 4, 4);
}
std::string s(const QString& text) { return text.toStdString(); }

QStringList toList(const std::vector<std::string>& entries) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& entry : entries) list << q(entry);
    return list;
}

// On the way to the model's text Qt puts the first of a list's new entries into its edit box,
// and laying that out shapes it and loads its glyphs for nothing: the box shows no text while
// its entries change, and the text it ends with is laid out once.
class HiddenText {
  public:
    explicit HiddenText(QLineEdit& edit) : edit_(edit), echo_(edit.echoMode()) {
        edit_.setEchoMode(QLineEdit::NoEcho);
    }
    ~HiddenText() { edit_.setEchoMode(echo_); }
    HiddenText(const HiddenText&) = delete;
    HiddenText& operator=(const HiddenText&) = delete;

  private:
    QLineEdit& edit_;
    const QLineEdit::EchoMode echo_;
};

void showCombo(QComboBox* box, const ComboState& state) {
    const QSignalBlocker block(box);
    auto* entries = static_cast<EntryListModel*>(box->model());
    std::optional<HiddenText> hidden;
    if (entries->entries() != state.entries) {
        hidden.emplace(*box->lineEdit());
        entries->setEntries(state.entries);
    }
    if (box->currentText() != q(state.text)) box->setEditText(q(state.text));
}

void showList(QListWidget* list, const FileListState& state) {
    const QSignalBlocker block(list);
    const QStringList names = toList(state.names);
    bool same = list->count() == names.size();
    for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == names[i];
    if (!same) {
        list->clear();
        list->addItems(names);
    }
    const int row = state.selected >= 0 && state.selected < list->count() ? state.selected : -1;
    if (list->currentRow() != row) list->setCurrentRow(row);
    if (row < 0) list->clearSelection();
    list->setEnabled(state.enabled);
    updateTabStop(*list);
}

void showCheck(QAbstractButton* button, bool checked) {
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

void showText(QLineEdit* edit, const std::string& text) {
    const QSignalBlocker block(edit);
    if (edit->text() != q(text)) edit->setText(q(text));
}

// The model member behind each stateful control, by name.
struct ComboBinding {
    const char* name;
    ComboState MainModel::*state;
};
constexpr ComboBinding kCombos[] = {
    {"to_addr", &MainModel::to_addr},         {"from_addr", &MainModel::from_addr},
    {"newsgroup", &MainModel::newsgroup},     {"cbohopselect", &MainModel::cbohopselect},
    {"cbofirsthop", &MainModel::cbofirsthop}, {"cbolasthop", &MainModel::cbolasthop},
    {"cbom2n", &MainModel::cbom2n},
};

struct TextBinding {
    const char* name;
    std::string MainModel::*text;
};
constexpr TextBinding kTexts[] = {{"subject", &MainModel::subject}, {"refer", &MainModel::refer}};

struct FlagBinding {
    const char* name;
    bool MainModel::*flag;
};
constexpr FlagBinding kChecks[] = {
    {"chkdebug", &MainModel::chkdebug},         {"Chksig", &MainModel::Chksig},
    {"chksurb", &MainModel::chksurb},           {"chkincsurb", &MainModel::chkincsurb},
    {"chkqueueonly", &MainModel::chkqueueonly}, {"chkclearonsend", &MainModel::chkclearonsend},
    {"kill_temp", &MainModel::kill_temp},
};
// Menu check marks change only through their handlers.
constexpr FlagBinding kMarks[] = {
    {"mnuqwipe", &MainModel::mnuqwipe},
    {"mnuakillsent", &MainModel::mnuakillsent},
    {"mnunoremind", &MainModel::mnunoremind},
    {"mnuautoupdateservers", &MainModel::mnuautoupdateservers},
    {"mnuupdatestartup", &MainModel::mnuupdatestartup},
};

struct ListBinding {
    const char* name;
    FileListState MainModel::*list;
};
constexpr ListBinding kLists[] = {{"surbfile", &MainModel::surbfile},
                                  {"includefile", &MainModel::includefile}};

}  // namespace

MainWindow::MainWindow(Services& services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
    setObjectName(QString::fromLatin1(kWindowName));
    setWindowTitle(QString::fromLatin1(kWindowCaption));
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    form_ = buildForm(*this, screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY(),
                      model_.bodyFontSize);
    new WindowResizer(*this, form_);
    timer_.setObjectName(QStringLiteral("timerupdateserver"));
    timer_.setInterval(kTimerPeriodMs);
    bindModel();
    connectHandlers();
    setUpKeyboard(*this, form_);
    nameMainWindowControls(form_);
    showModel();
    placeAtDesignSize();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    // The widgets write into the model up to their end (a focused box commits its text as the
    // window goes), and members die before the base class deletes its children: take the
    // controls and the menus down while the model still lives.
    delete takeCentralWidget();
    delete menuWidget();
}

QWidget* MainWindow::control(const QString& name) const { return form_.controls.value(name); }

QAction* MainWindow::action(const QString& name) const { return form_.actions.value(name); }

void MainWindow::placeAtDesignSize() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize inner(twipsToPixels(kInnerWidth, screen->logicalDotsPerInchX()),
                      twipsToPixels(kInnerHeight, screen->logicalDotsPerInchY()));
    const QSize size(inner.width(), inner.height() + menuBar()->sizeHint().height());
    const Placement place = placeWindow(screen->availableGeometry(), size, expectedFrame(*this));
    setGeometry(place.geometry);
    if (place.maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!ended_ && running_ > 0) {
        // A signal or the session's end while a handler waits in a box: the exit steps under
        // it would save and wipe, and the handler would then go on reading wiped files and
        // writing over the saved ones. Leave once it is done.
        closeWaiting_ = true;
        event->ignore();
        return;
    }
    if (!ended_)
        run([this] {
            return leaveRequested_ ? exitProgram(model_, services_) : userExit(model_, services_);
        });
    if (ended_)
        event->accept();
    else
        event->ignore();  // the user keeps the message and Velk
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::Quit) {
        leaveRequested_ = true;
        model_.leaving = true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::leaveOnRequest() {
    leaveRequested_ = true;
    model_.leaving = true;
    // Left open, a box would hold the exit until someone answers it, and at the end of a
    // session nobody does: the scratch files would stay when the session kills the program.
    QWidget* last = nullptr;
    while (QWidget* box = QApplication::activeModalWidget()) {
        if (box == last || !box->close()) break;  // a Yes/No box waits for its answer
        last = box;
    }
    close();
}

void MainWindow::showModel() {
    for (const auto& b : kCombos) showCombo(control<QComboBox>(b.name), model_.*b.state);
    for (const auto& b : kTexts) showText(control<QLineEdit>(b.name), model_.*b.text);
    for (const auto& b : kChecks) showCheck(control<QAbstractButton>(b.name), model_.*b.flag);
    for (const auto& b : kMarks) {
        QAction* mark = action(b.name);
        const QSignalBlocker block(mark);
        mark->setChecked(model_.*b.flag);
    }
    for (const auto& b : kLists) showList(control<QListWidget>(b.name), model_.*b.list);
    showLastHopWords();

    auto* body = control<QTextEdit>("msg_body");
    {
        const QSignalBlocker block(body);
        // A size from the file outside 8 to 16 stays in the model and goes back into it; the
        // body shows the nearest size in that range.
        if (body->font().pointSizeF() != shownBodyPoints(model_.bodyFontSize))
            body->setFont(fontFor(FontStyle::Body, model_.bodyFontSize));
        // What Velk put in wins over keys typed since the body was last taken.
        if (model_.msg_body != shownBody_) {
            bodyHistory_->replace(bodyForEditor(model_.msg_body));
            shownBody_ = model_.msg_body;
            bodyEdited_ = false;
        }
    }

    if (timerArmed_ && model_.timerupdateserver != timer_.isActive()) {
        if (model_.timerupdateserver)
            timer_.start();
        else
            timer_.stop();
    }
}

// The chosen last hop's capability words, as the last Update Servers listed them.
void MainWindow::showLastHopWords() {
    auto* lasthop = control<QComboBox>("cbolasthop");
    lasthop->setToolTip(
        QString::fromStdString(capabilityLine(model_.serverlisting, model_.cbolasthop.text)));
}

void MainWindow::armTimer() {
    timerArmed_ = true;
    showModel();
}

void MainWindow::bindModel() {
    for (const auto& b : kCombos) {
        ComboState MainModel::*state = b.state;
        const bool isNewsgroup = state == &MainModel::newsgroup;
        connect(control<QComboBox>(b.name), &QComboBox::editTextChanged, this,
                [this, state, isNewsgroup](const QString& text) {
                    // The newsgroups box's change event keeps `newsline` in step.
                    if (isNewsgroup)
                        model_.setNewsgroupText(s(text));
                    else
                        (model_.*state).text = s(text);
                    if (state == &MainModel::cbolasthop) showLastHopWords();
                });
    }
    for (const auto& b : kTexts) {
        std::string MainModel::*field = b.text;
        connect(control<QLineEdit>(b.name), &QLineEdit::textChanged, this,
                [this, field](const QString& text) { model_.*field = s(text); });
    }
    for (const auto& b : kChecks) {
        bool MainModel::*flag = b.flag;
        connect(control<QAbstractButton>(b.name), &QAbstractButton::toggled, this,
                [this, flag](bool checked) { model_.*flag = checked; });
    }
    for (const auto& b : kMarks) {
        // Qt turns a check mark over by itself before the handler runs; the model decides.
        connect(action(b.name), &QAction::triggered, this, [this] { showModel(); });
    }
    for (const auto& b : kLists) {
        FileListState MainModel::*list = b.list;
        auto* widget = control<QListWidget>(b.name);
        // The selection, not the current row: tabbing into a list makes its first row current
        // without the user choosing it.
        connect(widget, &QListWidget::itemSelectionChanged, this, [this, list, widget] {
            const QList<QListWidgetItem*> chosen = widget->selectedItems();
            (model_.*list).selected = chosen.isEmpty() ? -1 : widget->row(chosen.front());
        });
    }
    auto* body = control<QTextEdit>("msg_body");
    // A key only marks the body as edited: copying 5 MiB on every key would make typing slow.
    connect(body, &QTextEdit::textChanged, this, [this] { bodyEdited_ = true; });
    // Velk's own changes of the body are steps that Ctrl+Z takes back.
    bodyHistory_ = new BodyHistory(*body);
    connect(bodyHistory_, &BodyHistory::stepped, this, [this] { bodyEdited_ = true; });
}

MainModel& MainWindow::model() {
    takeBody();
    return model_;
}

void MainWindow::takeBody() {
    if (!bodyEdited_) return;
    const QString raw = control<QTextEdit>("msg_body")->document()->toRawText();
    model_.msg_body = bodyFromEditor(raw);
    shownBody_ = model_.msg_body;
    bodyEdited_ = false;
}

void MainWindow::onClick(const char* name, std::function<void()> slot) {
    connect(control<QAbstractButton>(name), &QAbstractButton::clicked, this,
            [slot = std::move(slot)] { slot(); });
}

void MainWindow::onToggle(const char* name, std::function<void()> slot) {
    connect(control<QAbstractButton>(name), &QAbstractButton::toggled, this,
            [slot = std::move(slot)] { slot(); });
}

void MainWindow::onMenu(const char* name, std::function<void()> slot) {
    connect(action(name), &QAction::triggered, this, [slot = std::move(slot)] { slot(); });
}

void MainWindow::onPick(const char* name, std::function<void()> slot) {
    // Connected after bindModel's own, so the selection has reached the model first.
    connect(control<QListWidget>(name), &QListWidget::itemSelectionChanged, this,
            [slot = std::move(slot)] { slot(); });
}

void MainWindow::afterHandler() {
    showModel();
    if (model_.focus.empty()) return;
    if (QWidget* target = control(q(model_.focus))) target->setFocus(Qt::OtherFocusReason);
    model_.focus.clear();
}

void MainWindow::runReport(std::function<void()> report) {
    if (ended_) return;
    heldReports_.push_back(std::move(report));
    if (running_ == 0) run([] {});
}

void MainWindow::runHeldReports() {
    while (!heldReports_.empty() && !ended_) {
        std::function<void()> report = std::move(heldReports_.front());
        heldReports_.erase(heldReports_.begin());
        runOne(report);
    }
}

}  // namespace velk::ui
