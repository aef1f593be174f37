#pragma once
// Where the client reads its own configuration file, mixminionrc.
#include <string>

namespace velk {

// Windows: `mmdir`\~\mixminionrc, beside the client. Elsewhere: $MIXMINIONRC when set (a
// leading "~/" standing for the home folder, a relative name taken in `mmdir`, as the client
// reads it there), else ~/.mixminionrc.
std::string clientConfigFile(const std::string& mmdir);

}  // namespace velk
