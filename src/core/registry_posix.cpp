// Systems other than Windows keep no registry: every look-up finds nothing.
#include "core/registry.h"

namespace velk {

bool GetKeyValue(RegistryRoot, const std::string&, const std::string&, std::string& KeyVal) {
    KeyVal.clear();
    return false;
}

}  // namespace velk
