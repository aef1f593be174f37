#pragma once
// Which running copies of Velk share a Mixminion folder. Each holds a shared lock on a file of
// the user's own there for as long as it runs; the system lets go of it however the copy ends,
// so a copy that crashed holds nothing.
#include <functional>
#include <memory>
#include <string>

namespace velk {

inline constexpr const char* kFolderLockName = "velk-scratch.lock";

// Held until it is destroyed.
class FolderLock {
  public:
    virtual ~FolderLock() = default;
};

// Takes the lock on kFolderLockName in `mmdir`. When no other running copy holds it, `alone`
// runs first, while this copy holds it alone: no copy that starts meanwhile runs its own
// `alone`, and none that runs already is there. A link, a second name or another user's file
// under the name is never locked: it goes when it can, and when it cannot (or the folder
// takes no file), no lock is held and `alone` runs all the same, as nothing shows another
// copy. Empty when no lock is held.
std::unique_ptr<FolderLock> lockMixminionFolder(const std::string& mmdir,
                                                const std::function<void()>& alone);

}  // namespace velk
