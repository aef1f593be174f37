#pragma once
// Whether a press of Return or Enter repeats one still held down. Qt's own flag is not enough on
// either system. Under X it misses some repeats: the server sends a release and a press for each,
// and Qt looks for the press only as it handles the release; the pair's shared timestamp still
// tells them. On Windows Qt keeps its own record of the keys it saw pressed, so a release that
// never reached it (it came while one box closed and the next was not yet active) makes the next
// real press a "repeat"; the system's own key-down message says whether the key was down before.
#include <memory>

class QKeyEvent;

namespace velk::ui {

class KeyRepeats {
  public:
    virtual ~KeyRepeats() = default;
    virtual void released(const QKeyEvent& release) = 0;
    virtual bool repeats(const QKeyEvent& press) const = 0;
};

std::unique_ptr<KeyRepeats> systemKeyRepeats();

}  // namespace velk::ui
