#pragma once
// The local date and time of day.
#include "core/services.h"

namespace velk::ui {

class QtClock : public Clock {
  public:
    LocalTime now() override;
};

}  // namespace velk::ui
