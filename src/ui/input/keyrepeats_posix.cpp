/*
 * Takes a press for a repeat by Qt's flag or by the time of the last unflagged release.
 */
#include <QKeyEvent>

#include "ui/input/keyrepeats.h"

namespace velk::ui {
namespace {

class FlaggedOrPaired : public KeyRepeats {
  public:
    void released(const QKeyEvent& release) override {
        if (!release.isAutoRepeat()) lastRelease_ = release.timestamp();
    }
    bool repeats(const QKeyEvent& press) const override {
        // After a release at 5000, a press at 5000 is a repeat and one at 5030 is not; a time of 0
        // never pairs.
        return press.isAutoRepeat() ||
               (press.timestamp() != 0 && press.timestamp() == lastRelease_);
    }

  private:
    quint64 lastRelease_ = 0;
};

}  // namespace

std::unique_ptr<KeyRepeats> systemKeyRepeats() { return std::make_unique<FlaggedOrPaired>(); }

}  // namespace velk::ui
