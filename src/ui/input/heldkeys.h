#pragma once
// A Return or Enter key held down past the keyboard's repeat delay: its repeats must neither
// send the message again nor answer a box that the first press raised. Which presses are
// repeats the system tells (ui/keyrepeats.h).
#include <QObject>
#include <memory>

#include "ui/input/keyrepeats.h"

namespace velk::ui {

class HeldKeys : public QObject {
  public:
    explicit HeldKeys(QObject* parent);
    ~HeldKeys() override;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

  private:
    std::unique_ptr<KeyRepeats> repeats_ = systemKeyRepeats();
};

}  // namespace velk::ui
