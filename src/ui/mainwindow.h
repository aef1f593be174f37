#pragma once
// The main window: owns the model, shows it in the widgets, takes widget edits into it at once
// and runs the handlers.
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/model.h"
#include "core/services.h"
#include "ui/formbuilder.h"

class QAbstractButton;

namespace velk::ui {

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(Services& services, QWidget* parent = nullptr);

    MainModel& model() { return model_; }
    Services& services() { return services_; }

    // Pushes every value of the model into its widget without raising any handler.
    void showModel();

    // Lookups by control name, for wiring and tests; nullptr for an unknown name.
    QWidget* control(const QString& name) const;
    template <class W>
    W* control(const QString& name) const {
        return qobject_cast<W*>(control(name));
    }
    QAction* action(const QString& name) const;
    QTimer& timerupdateserver() { return timer_; }

    // The inner area at its design size, the window centred on its screen.
    void placeAtDesignSize();

    // Runs a handler, then shows the model and moves the focus where it asks; a handler that
    // returns true ends the program.
    template <class Handler>
    void run(Handler&& handler) {
        if constexpr (std::is_same_v<std::invoke_result_t<Handler>, bool>) {
            if (std::forward<Handler>(handler)()) {
                emit programEnded();
                return;
            }
        } else {
            std::forward<Handler>(handler)();
        }
        afterHandler();
    }

  signals:
    // A handler ended the program: nothing more may run.
    void programEnded();

  private:
    void bindModel();
    // Every handler the window has, in one place (handlers.cpp).
    void connectHandlers();
    void onClick(const char* name, std::function<void()> slot);
    void onToggle(const char* name, std::function<void()> slot);
    void onMenu(const char* name, std::function<void()> slot);
    // A file list's click: runs once its new selection is in the model.
    void onPick(const char* name, std::function<void()> slot);
    void afterHandler();

    MainModel model_;
    Services& services_;
    Form form_;
    QTimer timer_;
};

}  // namespace velk::ui
