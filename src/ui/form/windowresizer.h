#pragma once
// Keeps the main window at least at its smallest size and moves its lower part whenever the
// window's size or state changes, the first showing included.
#include <QObject>

#include "ui/form/formbuilder.h"

class QMainWindow;

namespace velk::ui {

class WindowResizer : public QObject {
  public:
    // Watches `window` and its inner area `form.central`; lives as long as the window.
    WindowResizer(QMainWindow& window, const Form& form);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void holdMinimum();
    void placeControls();

    QMainWindow& window_;
    const Form& form_;
};

}  // namespace velk::ui
