#pragma once
// The About window's System Info button: find the system information tool and start it.
#include <functional>
#include <string>

#include "core/registry.h"
#include "core/services.h"

namespace velk {

inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";

using RegistryLookup = std::function<bool(RegistryRoot, const std::string& key,
                                          const std::string& value, std::string& text)>;

// The tool's command line as the registry names it, "" when it names none that exists.
std::string sysInfoFromRegistry(const RegistryLookup& lookup);

// The box when neither the registry nor the desktop has a tool: kSysInfoUnavailable, then,
// where the desktop's tools are looked for, which they are and their packages.
std::string noSysInfoToolText();

// The registry's tool, else the desktop's; every failure, a launch that cannot start
// included, ends in the one box kSysInfoUnavailable; when no tool was found at all, the box
// goes on to name the desktop's tools and their packages.
void StartSysInfo(Services& services, const RegistryLookup& lookup = GetKeyValue);

}  // namespace velk
