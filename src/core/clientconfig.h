#pragma once
// Where the client reads its own configuration file, mixminionrc.
#include <string>

namespace velk {

// Windows: `mmdir`\~\mixminionrc, beside the client. Elsewhere: $MIXMINIONRC when set (a
// leading "~/" standing for the home folder, as the client reads it), else ~/.mixminionrc.
std::string clientConfigFile(const std::string& mmdir);

}  // namespace velk
