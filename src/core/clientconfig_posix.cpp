// The POSIX client reads the file that $MIXMINIONRC names, else ~/.mixminionrc.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "core/clientconfig.h"
#include "core/files.h"

namespace velk {
namespace {

std::string home() {
    if (const char* env = std::getenv("HOME"); env && *env) return env;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

}  // namespace

std::string clientConfigFile(const std::string& mmdir) {
    const char* named = std::getenv("MIXMINIONRC");
    std::string file = named && *named ? named : "~/.mixminionrc";
    if (file == "~" || file.rfind("~/", 0) == 0) file = home() + file.substr(1);
    // A relative name is the client's: it runs in the Mixminion folder, and Velk's own current
    // folder is another.
    return resolvePath(mmdir, file);
}

}  // namespace velk
