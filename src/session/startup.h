#pragma once
#include <functional>
#include <string>

#include "core/model.h"
#include "core/services.h"

namespace velk {

// The main window's load handler. False when the user gave up on the Mixminion folder: the
// program then ends without showing its window. Update Servers at Startup runs the server
// refresh last; `refresh`, when given, runs in its place.
bool startup(MainModel& model, Services& services, const std::string& programDir,
             const std::function<void()>& refresh = {});

// The folder check: the client is in it and the name has at least two characters and no
// control character.
bool holdsClient(const std::string& mmdir);
// Why `mmdir` fails that check, in one line that names the folder as Velk reads it.
std::string clientFault(const std::string& mmdir);

inline constexpr const char* kPlaceholderText =
    "This is just a placeholder file, it will never contain anything else.\r\n";

}  // namespace velk
