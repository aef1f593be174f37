#pragma once
// A prompter that lets a test act while a box is up (look at the files and the model as they
// are then, or wait for a launched client as the user would), then passes the box on to the
// script, unless the test answers it itself (a box whose text holds the system's words).
#include <functional>
#include <optional>
#include <string>

#include "core/services.h"

namespace velk::test {

class PeekingPrompter : public Prompter {
  public:
    explicit PeekingPrompter(Prompter& inner) : inner_(inner) {}

    std::function<std::optional<Answer>(const Box&)> onBox;

    Answer message(const Box& box) override {
        if (onBox)
            if (std::optional<Answer> answer = onBox(box)) return *answer;
        return inner_.message(box);
    }
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override {
        return inner_.input(prompt, title, defaultText);
    }

  private:
    Prompter& inner_;
};

}  // namespace velk::test
