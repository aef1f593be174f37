#pragma once
// A push button whose caption wraps onto more lines when it does not fit, as the captions of
// the window's tall buttons ("Reply To Clipboard", "Clear Form when Sending") were made to.
#include <QPushButton>

namespace velk::ui {

class WrapButton : public QPushButton {
    Q_OBJECT
  public:
    explicit WrapButton(const QString& text, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velk::ui
