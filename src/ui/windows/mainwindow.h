#pragma once
// The main window: owns the model, shows it in the widgets, takes widget edits into it at once
// and runs the handlers.
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/services.h"
#include "ui/form/formbuilder.h"

class QAbstractButton;

namespace velk::ui {

class BodyHistory;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The model, with what the user typed into the body taken into it.
    MainModel& model();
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
    // The timer follows the model from here on. Start-up calls it once it has restored the
    // timer's state: a tick during start-up's boxes would run a refresh before the window is up.
    void armTimer();

    // A request from outside to leave (a termination signal): as at the session's end, the
    // boxes that can be closed close first, answered as closed, then the window.
    void leaveOnRequest();

    // The inner area at its design size, the window centred on its screen.
    void placeAtDesignSize();

    // Runs a handler, then shows the model and moves the focus where it asks; a handler that
    // returns true ends the program.
    template <class Handler>
    void run(Handler&& handler) {
        runOne(std::forward<Handler>(handler));
        if (running_ == 0) runHeldReports();
        if (running_ == 0 && closeWaiting_ && !ended_) {
            closeWaiting_ = false;
            close();
        }
    }

    // A watched client run's report runs as a handler does; while a handler waits in one of
    // its boxes it is held back until that handler is done, so it never changes the form
    // under a handler's feet.
    void runReport(std::function<void()> report);

  signals:
    // A handler ended the program: nothing more may run.
    void programEnded();

  protected:
    // The close button and Alt+F4 leave as File | Exit does, asking first over an unsent
    // message; the end of the desktop session and a termination signal leave without asking.
    // Nothing happens once a handler has ended the program.
    void closeEvent(QCloseEvent* event) override;
    // Hears the application's Quit (the session's end) before it closes the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showLastHopWords();
    void bindModel();
    // Every handler the window has, in one place (handlers.cpp).
    void connectHandlers();
    void onClick(const char* name, std::function<void()> slot);
    void onToggle(const char* name, std::function<void()> slot);
    void onMenu(const char* name, std::function<void()> slot);
    // A file list's choice by mouse or keys (never the focus alone): runs once the new
    // selection is in the model.
    void onPick(const char* name, std::function<void()> slot);
    void afterHandler();
    void runHeldReports();
    // Copies the editor's text into the model's body if the user has changed it since.
    void takeBody();
    template <class Handler>
    void runOne(Handler&& handler) {
        const Running running(running_);
        takeBody();
        if constexpr (std::is_same_v<std::invoke_result_t<Handler>, bool>) {
            if (std::forward<Handler>(handler)()) {
                ended_ = true;
                emit programEnded();
                return;
            }
        } else {
            std::forward<Handler>(handler)();
        }
        afterHandler();
    }

    bool ended_ = false;
    // A close that came while a handler waited in one of its boxes: it runs once that is done.
    bool closeWaiting_ = false;
    // The window closes at a request from outside (a signal, the session's end), where nobody
    // may be there to answer a question.
    bool leaveRequested_ = false;

    // Counts the handlers under way: a timer tick inside one's box must not start another.
    struct Running {
        explicit Running(int& n) : n_(n) { ++n_; }
        ~Running() { --n_; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        int& n_;
    };
    int running_ = 0;
    std::vector<std::function<void()>> heldReports_;
    bool timerArmed_ = false;

    MainModel model_;
    // The body as it was last shown or taken, and whether the user has typed since.
    std::string shownBody_;
    bool bodyEdited_ = false;
    BodyHistory* bodyHistory_ = nullptr;
    Services& services_;
    Form form_;
    QTimer timer_;
};

}  // namespace velk::ui
