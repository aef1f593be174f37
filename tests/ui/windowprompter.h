#pragma once
// A patient scripted prompter that lets the window show its model before each box, as the
// app's own prompter does, and lets a test look at the window or act while the box is up.
#include <functional>
#include <optional>
#include <string>

#include "support/patientprompter.h"
#include "ui/windows/mainwindow.h"

namespace velk::test {

class WindowPrompter : public test::PatientPrompter {
  public:
    using PatientPrompter::PatientPrompter;
    std::function<void(const Box&)> atBox;
    ui::MainWindow* window = nullptr;

    Answer message(const Box& box) override {
        before(box);
        return PatientPrompter::message(box);
    }
    std::optional<std::string> ask(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
        before({prompt, title});
        return PatientPrompter::ask(prompt, title, defaultText);
    }

  private:
    void before(const Box& box) {
        if (window) window->showModel();
        if (atBox) atBox(box);
    }
};

}  // namespace velk::test
