#include "ui/system/termination.h"

namespace velk::ui {

// Windows ends a session through the window's own messages, which Qt turns into closing it.
TerminationWatch::TerminationWatch(std::function<void()>, QObject* parent) : QObject(parent) {}
TerminationWatch::~TerminationWatch() = default;

}  // namespace velk::ui
