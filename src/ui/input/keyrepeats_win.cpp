#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QKeyEvent>

#include "ui/input/keyrepeats.h"

namespace velk::ui {
namespace {

// Qt's flag and the system's each miss a release now and then (under wine, one that came while a
// box or a menu went away), and then take the next real press for a repeat; a key held down is
// down for both. So a press repeats only when both say so. The system's word is in the key-down
// message of Return (the keypad's Enter is the same key), read before Qt turns it into a press.
class MessageKeyRepeats : public KeyRepeats, public QAbstractNativeEventFilter {
  public:
    MessageKeyRepeats() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~MessageKeyRepeats() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG" && type != "windows_dispatcher_MSG") return false;
        const auto* msg = static_cast<const MSG*>(message);
        if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) &&
            msg->wParam == VK_RETURN) {
            seen_ = true;
            wasDown_ = (msg->lParam & (LPARAM{1} << 30)) != 0;  // the key's state before it
        }
        return false;
    }

    void released(const QKeyEvent&) override {}
    bool repeats(const QKeyEvent& press) const override {
        return press.isAutoRepeat() && (!seen_ || wasDown_);
    }

  private:
    bool seen_ = false;
    bool wasDown_ = false;
};

}  // namespace

std::unique_ptr<KeyRepeats> systemKeyRepeats() { return std::make_unique<MessageKeyRepeats>(); }

}  // namespace velk::ui
