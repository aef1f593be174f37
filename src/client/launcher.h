#pragma once
// The system's process launcher.
#include <memory>

#include "core/services.h"

namespace velk {

std::unique_ptr<Launcher> makeSystemLauncher();

}  // namespace velk
