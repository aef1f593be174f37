#pragma once
// Message and input boxes over QMessageBox and QInputDialog.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/services.h"

namespace velk::ui {

class QtPrompter : public Prompter {
  public:
    // Boxes raised before a window is set have no parent (start-up runs before the window
    // shows).
    void setWindow(QWidget* window) { window_ = window; }
    // Runs before every box, so the window shows the model's latest state behind it.
    void setBeforeBox(std::function<void()> beforeBox) { beforeBox_ = std::move(beforeBox); }

    Answer message(const Box& box) override;
    Answer awaitRun(const Box& box, RunSignal& end) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override;
    std::optional<std::string> ask(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;

  private:
    void prepare();
    // Shows the box; one waiting for `end` closes itself, as if OK were pressed, when it is raised.
    Answer show(const Box& box, RunSignal* end);

    QPointer<QWidget> window_;
    std::function<void()> beforeBox_;
};

// The texts arrive with CR LF line ends; Qt wants "\n".
QString displayText(const std::string& text);
// A box without a title of its own shows the program's name.
QString displayTitle(const std::string& title);

}  // namespace velk::ui
