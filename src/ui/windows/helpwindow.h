#pragma once
// Help | Using Velk: a page of fixed hints on the main window's fields.
#include <QDialog>
#include <string>

namespace velk::ui {

// The hint about the gateways, naming the build's gateways 4 and 2.
std::string gatewayHint();

class HelpWindow : public QDialog {
  public:
    explicit HelpWindow(QWidget* parent = nullptr);
};

// Shows the help window modally.
void showHelp(QWidget* parent);

}  // namespace velk::ui
