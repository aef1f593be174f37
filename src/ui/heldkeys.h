#pragma once
// A Return or Enter key held down past the keyboard's repeat delay: its repeats must neither
// send the message again nor answer a box that the first press raised. Qt flags most repeats,
// but under X it misses some (the server sends a release and a press for each, and Qt looks
// for the press only as it handles the release); the pair's shared timestamp still tells them.
#include <QObject>

namespace velk::ui {

class HeldKeys : public QObject {
  public:
    explicit HeldKeys(QObject* parent);
    ~HeldKeys() override;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

  private:
    unsigned long lastRelease_ = 0;  // timestamp of the last release of Return or Enter
};

}  // namespace velk::ui
