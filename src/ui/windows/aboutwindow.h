#pragma once
// Help | About: the program's name, version and description, and a button that starts the
// system's information tool.
#include <QDialog>

#include "core/services.h"

namespace velk::ui {

class AboutWindow : public QDialog {
  public:
    explicit AboutWindow(Services& services, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows the About window modally.
void showAbout(Services& services, QWidget* parent);

}  // namespace velk::ui
