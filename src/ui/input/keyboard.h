#pragma once
// The main window from the keyboard: Tab follows the window from top to bottom and left to
// right, the labels give their boxes access keys, Ctrl+Tab leaves the body (where Tab types a
// tab), Shift+Return there makes a new line as Return does, Ctrl+Return presses Send Message,
// and the focus starts in To.
class QMainWindow;
class QListWidget;

namespace velk::ui {

struct Form;

void setUpKeyboard(QMainWindow& window, const Form& form);

// A file list without any file takes no Tab stop: there is nothing in it to choose.
void updateTabStop(QListWidget& list);

}  // namespace velk::ui
