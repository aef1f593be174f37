#pragma once
// Keeps a single-line box to one line: a pasted or dropped line break becomes one blank, so
// no value can carry a line into the settings file or a command line.
#include <QValidator>

namespace velk::ui {

class OneLineValidator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

}  // namespace velk::ui
