#pragma once
// The configuration dialog: the Mixminion folder, the signature lines and the option flags,
// kept in a settings record of its own and written to velk.ini on OK.
#include <QDialog>

#include "core/model.h"
#include "core/services.h"
#include "session/config.h"

class QAction;
class QComboBox;
class QLineEdit;
class QTreeView;

namespace velk::ui {

class FolderTree;

class ConfigDialog : public QDialog {
    Q_OBJECT
  public:
    // Reads velk.ini at once; `main` supplies the program's folders and, on OK, the scratch
    // files to wipe.
    ConfigDialog(MainModel& main, Services& services, QWidget* parent = nullptr);

    ConfigModel& config() { return config_; }
    // OK wrote the file: the program is to end.
    bool endedProgram() const { return ended_; }

    QWidget* control(const QString& name) const;
    QAction* action(const QString& name) const;
    FolderTree& folders() { return *folders_; }

  private:
    void build();
    void connectControls();
    void showModel();
    void pointAt(const std::string& folder);
    void browse();
    void okClicked();

    MainModel& main_;
    Services& services_;
    ConfigModel config_;
    FolderTree* folders_ = nullptr;
    QTreeView* mixdir_ = nullptr;
    QComboBox* mmdrive_ = nullptr;
    QLineEdit* chosen_ = nullptr;
    bool ended_ = false;
};

// Help | Config: the dialog, modally. True when its OK ended the program.
bool showConfig(MainModel& main, Services& services, QWidget* parent);

}  // namespace velk::ui
