#pragma once
// One running copy per settings folder: two copies would overwrite each other's velk.ini and
// share the scratch files of one Mixminion folder.
#include <memory>
#include <string>

#include "core/services.h"

namespace velk::ui {

inline constexpr const char* kLockName = "velk.lock";

// Held for as long as it lives; the system lets go of it when the program ends in any way.
class SettingsLock {
  public:
    virtual ~SettingsLock() = default;
};

// The lock file `kLockName` in `folder` (which ends in the separator), held until the result
// is destroyed. A lock left by a copy that crashed is taken over. When a running copy holds it,
// the user is told so and the result is empty: the program ends without touching anything.
// A folder where no lock can be made at all (read-only) does not keep Velk from starting.
std::unique_ptr<SettingsLock> lockSettingsFolder(const std::string& folder, Prompter& prompter);

std::string alreadyRunningText(const std::string& folder);

// What lockSettingsFolder says when a running copy holds the lock.
void tellAlreadyRunning(const std::string& folder, Prompter& prompter);

}  // namespace velk::ui
