#pragma once
// Builds the main window's controls and menu bar from the layout tables.
#include <QHash>
#include <QString>

class QAction;
class QMainWindow;
class QWidget;

namespace velk::ui {

struct Form {
    QWidget* central = nullptr;
    QHash<QString, QWidget*> controls;  // by control name
    QHash<QString, QAction*> actions;   // menu entries by control name
};

// Places every control at its design place and size for the screen's dots per inch, and
// fills the window's menu bar. The window keeps ownership of everything built.
Form buildForm(QMainWindow& window, double dpiX, double dpiY, double bodyPoints);

}  // namespace velk::ui
