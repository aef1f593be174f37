// The Windows client keeps its configuration in the folder "~" inside its own folder.
#include "core/clientconfig.h"
#include "core/platform.h"

namespace velk {

std::string clientConfigFile(const std::string& mmdir) {
    return inFolder(inFolder(mmdir, "~"), "mixminionrc");
}

}  // namespace velk
