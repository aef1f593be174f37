/*
 * Edits a working copy of the settings, config_, which the constructor loads and OK hands to
 * configOkClick() together with the main model. Control handlers write what the user does into
 * config_, and showModel() carries config_ back to the controls, so the record and not the widgets
 * decides what is shown. The folder tree is the one way to a new Mixminion folder: the drive box
 * and the Browse button both move its current row, and the row's change records the folder.
 * Controls are found again by object name, so the names in the tables and in build() must match.
 */
#include "ui/windows/configdialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

#include "core/gateways.h"
#include "core/mixminionfolder.h"
#include "core/options.h"
#include "ui/form/accessiblenames.h"
#include "ui/form/fonts.h"
#include "ui/form/twips.h"
#include "ui/windows/foldertree.h"

namespace velk::ui {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// At 96 dpi a pixel is 15 twips, so the area below the menu bar is 469 by 350 pixels.
constexpr int kClientWidth = 7035;  // twips
constexpr int kClientHeight = 5250;

constexpr const char* kSigHint =
    "Enter up to a 3 line .sig When 'Use .sig' is checked, this text will be appended after "
    "the       Customary dash-dash-space";

// The Options menu's items and the flags of the record behind them.
struct MarkDef {
    const char* name;
    const char* caption;
    // A pointer to member lets build(), connectControls() and showModel() run over the same table,
    // so a new row brings its menu item, its handler and its tick with it.
    bool SettingsRecord::*flag;
};
constexpr MarkDef kMarks[] = {
    {"mnuqwipe", "quiet wipe", &SettingsRecord::quietWipe},
    {"mnuakillsent", "AutoKill Sent Surbs", &SettingsRecord::autokillSent},
    {"mnunoremind", "No SURB Lifetime Reminder", &SettingsRecord::noRemind},
    {"mnuautoupdateservers", "Auto Update Servers", &SettingsRecord::autoUpdateServers},
    {"mnuupdatestartup", "Update Servers at Startup", &SettingsRecord::updateAtStartup},
};

struct SigDef {
    const char* name;
    const char* spoken;  // what a screen reader calls it
    // In twips from the top of the client area, not of the .sig frame: the boxes are children of
    // the client widget and only lie over the frame, which spans 2880 to 4695.
    int top;
    std::string SettingsRecord::*line;
};
constexpr SigDef kSigs[] = {{"sigText1", ".sig line 1", 3600, &SettingsRecord::sigline1},
                            {"sigText2", ".sig line 2", 3960, &SettingsRecord::sigline2},
                            {"sigText3", ".sig line 3", 4320, &SettingsRecord::sigline3}};

// The four gateway boxes, each under a label that says how its entry crossposts.
constexpr const char* kGatewayLabels[] = {
    "Gateway 1 (crossposts with =)", "Gateway 2 (crossposts with +)",
    "Gateway 3 (crossposts with =, no prefix)", "Gateway 4 (one newsgroup only)"};
constexpr int kGatewayRowTop = 300;  // twips, inside the frame
constexpr int kGatewayRowHeight = 590;

// Turns the zero-based index into a name counted from one, so index 0 is gwText1. Creation and
// both later lookups go through it and so cannot drift apart.
QString gatewayBoxName(std::size_t n) { return QStringLiteral("gwText%1").arg(n + 1); }

// A settings value is one line: a pasted line break would shift every later line of the
// file, so it becomes a blank.
std::string oneLine(QString text) {
    // The pair goes first, so that a Windows line break becomes one blank and not two: "a\r\nb"
    // gives "a b".
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.toStdString();
}

// The folder list's paths in the system's own spelling, never ending in a separator but
// for a drive's root.
std::string folderText(const QString& path) {
    QString native = QDir::toNativeSeparators(path);
    // The size test keeps a lone "/" and the colon test keeps "C:\", while "/home/mix/" loses its
    // last separator. It loops because a path may end in several.
    while (native.size() > 1 && native.endsWith(QDir::separator()) &&
           !native.endsWith(QLatin1String(":") + QDir::separator()))
        native.chop(1);
    return native.toStdString();
}

// Picks the longest drive root that the folder starts with, ignoring case, and falls back to the
// system's root path when none fits. The result has the spelling of QDir::drives(), which the
// drive box stores as item data, so findData() can match it.
QString driveOf(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    QString best;
    for (const QFileInfo& drive : QDir::drives()) {
        const QString root = drive.absolutePath();
        if (clean.startsWith(root, Qt::CaseInsensitive) && root.size() > best.size()) best = root;
    }
    return best.isEmpty() ? QDir::rootPath() : best;
}

// Neither button is the default, as Return in a line must press nothing, and Qt then leaves
// Return on a focused button unanswered too; there it presses the button, as in every other box.
class ReturnPresses : public QObject {
  public:
    // The button is the filter's parent and deletes it, which is why callers can create one with
    // new and keep no pointer.
    explicit ReturnPresses(QPushButton& button) : QObject(&button), button_(button) {
        button.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries the keypad modifier, so that one is masked out; with
        // Ctrl, Shift or Alt held the key passes on untouched.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        button_.click();
        // Returning true uses the key up, so the button and the dialog do not see it as well.
        return true;
    }

  private:
    QPushButton& button_;
};

}  // namespace

ConfigDialog::ConfigDialog(MainModel& main, Services& services, QWidget* parent)
    : QDialog(parent), main_(main), services_(services) {
    // The folder list starts at the program's current folder, which start-up made the
    // Mixminion folder.
    std::string start = main.curdir.empty() ? main.mmdir : main.curdir;
    if (start.empty()) start = QDir::currentPath().toStdString();
    config_ = configLoad(main.progdir, start, services);
    // The order matters: build() reads config_.mixdir to place the lists, connectControls() needs
    // the finished widgets and the tree's selection model, and showModel() then fills in the
    // loaded values.
    build();
    connectControls();
    showModel();
}

void ConfigDialog::build() {
    setObjectName(QStringLiteral("Config"));
    setWindowTitle(QStringLiteral("Velk Configuration"));
    setFont(windowFont());
    const Dpi dpi = dpiOf(this);

    auto* bar = new QMenuBar(this);
    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("options"));
    for (const MarkDef& mark : kMarks) {
        QAction* item = options->addAction(QString::fromLatin1(mark.caption));
        item->setObjectName(QString::fromLatin1(mark.name));
        item->setCheckable(true);
    }
    // No layout manages this window, so the bar is placed by hand. Its height is asked for once
    // the menu is in it, and the client area starts right below, which keeps all twips positions
    // independent of the menu's height.
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, twipsToPixels(kClientWidth, dpi.x), barHeight);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setGeometry(QRect(QPoint(0, barHeight), twipsSize(kClientWidth, kClientHeight, dpi)));

    auto* pathLabel = new QLabel(QStringLiteral("Path to Mixminion"), client);
    pathLabel->setGeometry(twipsRect({120, 0, 1335, 255}, dpi));

    mmdrive_ = new QComboBox(client);
    mmdrive_->setObjectName(QStringLiteral("mmdrive"));
    // The text is the system's spelling and the data Qt's own with forward slashes; lookups
    // compare the data.
    for (const QFileInfo& drive : QDir::drives())
        mmdrive_->addItem(QDir::toNativeSeparators(drive.absolutePath()), drive.absolutePath());
    mmdrive_->setGeometry(twipsRect({120, 240, 3255, 315}, dpi));
    nameListBox(*mmdrive_, QStringLiteral("Path to Mixminion drive"));

    std::vector<std::string> roots;
    for (const QFileInfo& drive : QDir::drives()) roots.push_back(folderText(drive.absolutePath()));
    // A view does not own its model, so the dialog is made the parent.
    folders_ = new FolderTree(roots, this);
    mixdir_ = new QTreeView(client);
    mixdir_->setObjectName(QStringLiteral("mixdir"));
    mixdir_->setModel(folders_);
    mixdir_->setHeaderHidden(true);
    mixdir_->setGeometry(twipsRect({120, 600, 3255, 2115}, dpi));
    mixdir_->setAccessibleName(QStringLiteral("Path to Mixminion folder"));

    // Beside the folder list: the domain each gateway entry posts to; an empty box keeps the
    // built-in one, which the box shows greyed.
    auto* gateways = new QGroupBox(QStringLiteral("Mail2News Gateways"), client);
    gateways->setObjectName(QStringLiteral("gatewayFrame"));
    gateways->setGeometry(twipsRect({3495, 0, 3360, 2715}, dpi));
    // The length of this array sets the number of boxes. It must not exceed that of
    // kGatewayLabels, which is indexed alongside, and config_.gateways must not be longer than it,
    // since a box is looked up for each of its entries.
    const auto builtIn = builtInGatewayDomains();
    for (std::size_t n = 0; n < builtIn.size(); ++n) {
        // The fourth row starts at 300 + 3 * 590 = 2070; its box then runs from 2325 to 2610 and
        // stays inside the frame's 2715.
        const int top = kGatewayRowTop + static_cast<int>(n) * kGatewayRowHeight;
        auto* label = new QLabel(QString::fromLatin1(kGatewayLabels[n]), gateways);
        label->setGeometry(twipsRect({120, top, 3120, 255}, dpi));
        auto* at = new QLabel(QStringLiteral("@"), gateways);
        at->setGeometry(twipsRect({120, top + 255, 180, 285}, dpi));
        auto* edit = new QLineEdit(gateways);
        edit->setObjectName(gatewayBoxName(n));
        edit->setPlaceholderText(q(builtIn[n]));
        edit->setGeometry(twipsRect({300, top + 255, 2940, 285}, dpi));
        // The boxes get no accessible name of their own; the buddy link ties each one to its label
        // for a screen reader.
        label->setBuddy(edit);
    }

    auto* frame = new QGroupBox(QStringLiteral(".Sig Entry"), client);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsRect({120, 2880, 6735, 1815}, dpi));
    auto* hint = new QLabel(QString::fromLatin1(kSigHint), frame);
    hint->setWordWrap(true);
    hint->setGeometry(twipsRect({240, 240, 6375, 495}, dpi));

    for (const SigDef& sig : kSigs) {
        auto* edit = new QLineEdit(client);
        edit->setObjectName(QString::fromLatin1(sig.name));
        edit->setAccessibleName(QString::fromLatin1(sig.spoken));
        edit->setGeometry(twipsRect({240, sig.top, 6495, 285}, dpi));
    }

    // Neither button is the default: Enter in a signature line must not end the program.
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), client);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    new ReturnPresses(*cancel);
    cancel->setGeometry(twipsRect({120, 4800, 1215, 375}, dpi));
    // The lists leave no room beside them: the chosen folder's whole path and the desktop's
    // own folder chooser sit in the row of the buttons, between them.
    chosen_ = new QLineEdit(client);
    chosen_->setObjectName(QStringLiteral("chosenFolder"));
    chosen_->setAccessibleName(QStringLiteral("Chosen Mixminion folder"));
    chosen_->setReadOnly(true);
    chosen_->setGeometry(twipsRect({1455, 4845, 3015, 285}, dpi));
    auto* browse = new QPushButton(QStringLiteral("Browse..."), client);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    browse->setAutoDefault(false);
    new ReturnPresses(*browse);
    browse->setGeometry(twipsRect({4560, 4800, 960, 375}, dpi));
    auto* ok = new QPushButton(QStringLiteral("OK"), client);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setAutoDefault(false);
    new ReturnPresses(*ok);
    ok->setGeometry(twipsRect({5640, 4800, 1215, 375}, dpi));

    // The client area already has its size in pixels, so adding the bar's height here avoids a
    // second rounding from twips.
    setFixedSize(client->width(), barHeight + client->height());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // The list starts at the current folder; loading leaves the Mixminion folder as read.
    mmdrive_->setCurrentIndex(std::max(0, mmdrive_->findData(driveOf(q(config_.mixdir)))));
    // Nothing is connected yet, so neither this selection nor the drive box's is taken for a
    // choice by the user.
    pointAt(config_.mixdir);
}

void ConfigDialog::browse() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Choose the Mixminion folder"),
                                          q(config_.mixdir), QFileDialog::ShowDirsOnly);
    // An empty path means the chooser was cancelled; the settings stay as they are.
    if (folder.isEmpty()) return;
    // The lists show the choice, and their change takes it, as if the user had opened it there.
    {
        // Unblocked, the drive box would first move the tree to the drive's root, and that root
        // would be recorded as the Mixminion folder before the chosen one.
        const QSignalBlocker block(mmdrive_);
        mmdrive_->setCurrentIndex(std::max(0, mmdrive_->findData(driveOf(folder))));
    }
    // Recording happens in the tree's currentChanged handler. A folder that the tree cannot find
    // moves nothing and so records nothing.
    pointAt(folderText(QDir::cleanPath(folder)));
    showModel();
}

// Opens every ancestor of the folder and makes it the current row; once connectControls() has run,
// a change of row also records the folder. A path the tree does not know leaves the selection
// alone.
void ConfigDialog::pointAt(const std::string& folder) {
    const QModelIndex index = folders_->find(folder);
    if (!index.isValid()) return;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) mixdir_->expand(up);
    mixdir_->expand(index);
    mixdir_->setCurrentIndex(index);
    // Scrolling comes after the expanding, which shifts the rows.
    mixdir_->scrollTo(index);
}

QWidget* ConfigDialog::control(const QString& name) const { return findChild<QWidget*>(name); }

// The search goes through all descendants, so it reaches items that belong to the menu. An unknown
// name gives null, which the callers here do not expect.
QAction* ConfigDialog::action(const QString& name) const { return findChild<QAction*>(name); }

void ConfigDialog::connectControls() {
    // The view gets its selection model from setModel(), so this connection belongs to the model
    // set in build(); setting another later would leave it on the old selection.
    connect(mixdir_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    configMixdirChange(config_, folders_->path(current), services_);
                showModel();
            });
    // Choosing a drive goes to its root folder in the tree, and the tree's handler above records
    // it. The stored data is respelled by folderText() because the tree's roots were built that
    // way.
    connect(mmdrive_, &QComboBox::currentIndexChanged, this,
            [this] { pointAt(folderText(mmdrive_->currentData().toString())); });

    for (const SigDef& sig : kSigs) {
        std::string SettingsRecord::*line = sig.line;
        auto* edit = findChild<QLineEdit*>(QString::fromLatin1(sig.name));
        connect(edit, &QLineEdit::textChanged, this, [this, line, edit](const QString& text) {
            config_.record.*line = oneLine(text);
            // The box is rewritten only if cleaning changed the text, for instance when a line
            // break became a blank. showModel() blocks the box's signals while it does so, so this
            // handler is not entered again.
            if (q(config_.record.*line) != text) showModel();
        });
    }

    for (std::size_t n = 0; n < config_.gateways.size(); ++n) {
        auto* edit = findChild<QLineEdit*>(gatewayBoxName(n));
        // The index is captured by value, since the handler runs long after the loop has ended.
        connect(edit, &QLineEdit::textChanged, this, [this, n, edit](const QString& text) {
            config_.gateways[n] = oneLine(text);
            if (q(config_.gateways[n]) != text) showModel();
        });
    }

    for (const MarkDef& mark : kMarks) {
        bool SettingsRecord::*flag = mark.flag;
        // This one flag is not simply flipped: configAutoUpdateClick() gets the services and
        // settles its value.
        const bool prompts = flag == &SettingsRecord::autoUpdateServers;
        // The triggered signal comes from the user's click and not from setChecked(), so
        // showModel() can set the ticks without starting these handlers.
        connect(action(QString::fromLatin1(mark.name)), &QAction::triggered, this,
                [this, flag, prompts] {
                    if (prompts)
                        configAutoUpdateClick(config_, services_);
                    else
                        toggle(config_.record.*flag);
                    // Qt has flipped the tick by the time this runs. Showing the record again puts
                    // it back if the flag did not change.
                    showModel();
                });
    }

    // Leaves without calling configOkClick(); the working copy goes with the dialog.
    connect(findChild<QPushButton*>(QStringLiteral("CancelButton")), &QPushButton::clicked, this,
            &QDialog::reject);
    connect(findChild<QPushButton*>(QStringLiteral("cmdBrowse")), &QPushButton::clicked, this,
            &ConfigDialog::browse);
    connect(findChild<QPushButton*>(QStringLiteral("OKButton")), &QPushButton::clicked, this,
            &ConfigDialog::okClicked);
}

// Brings the controls in line with config_ and can be called at any time after build(). Boxes that
// already show the right text are left alone, because setText() would send the cursor to the end
// while the user types in the middle.
void ConfigDialog::showModel() {
    // Worked out from the record, not from the tree's current row, so it shows the folder in the
    // settings even where the tree stands elsewhere.
    const QString chosen =
        folderDisplayName(mixminionFolderIn(config_.progdir, config_.record.mmdir));
    if (chosen_->text() != chosen) {
        chosen_->setText(chosen);
        // After setText() the cursor is at the end, and a long path would show only its tail; the
        // tooltip holds the whole of it.
        chosen_->setCursorPosition(0);
        chosen_->setToolTip(chosen);
    }
    for (const MarkDef& mark : kMarks) {
        QAction* item = action(QString::fromLatin1(mark.name));
        const QSignalBlocker block(item);
        item->setChecked(config_.record.*mark.flag);
    }
    for (const SigDef& sig : kSigs) {
        auto* edit = findChild<QLineEdit*>(QString::fromLatin1(sig.name));
        if (edit->text() == q(config_.record.*sig.line)) continue;
        // Without the block, textChanged would write the value straight back into the record from
        // inside this refresh.
        const QSignalBlocker block(edit);
        edit->setText(q(config_.record.*sig.line));
    }
    for (std::size_t n = 0; n < config_.gateways.size(); ++n) {
        auto* edit = findChild<QLineEdit*>(gatewayBoxName(n));
        if (edit->text() == q(config_.gateways[n])) continue;
        const QSignalBlocker block(edit);
        edit->setText(q(config_.gateways[n]));
    }
}

void ConfigDialog::okClicked() {
    // A refusal keeps the dialog open with all entries as they are, and ended_ is left unset.
    if (!configOkClick(config_, main_, services_)) return;
    // Set before accept(), since showConfig() asks for the outcome as soon as exec() returns.
    ended_ = true;
    accept();
}

bool showConfig(MainModel& main, Services& services, QWidget* parent) {
    ConfigDialog dialog(main, services, parent);
    centreOnScreen(dialog);
    dialog.exec();
    return dialog.endedProgram();
}

}  // namespace velk::ui
