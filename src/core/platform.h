#pragma once
// The few facts that differ between the Windows and the Linux build.
#include <string>

namespace velk {

#ifdef _WIN32
inline constexpr char kSep = '\\';
inline constexpr const char* kClientExe = "mixminion.exe";
inline constexpr const char* kHomeVariable = "USERPROFILE";
// Files take the access rules of their folder; there are no owner-only modes to set.
inline constexpr bool kOwnerOnlyFiles = false;
#else
inline constexpr char kSep = '/';
inline constexpr const char* kClientExe = "mixminion";
inline constexpr const char* kHomeVariable = "HOME";
inline constexpr bool kOwnerOnlyFiles = true;
#endif

// A file in a folder that never ends in a separator (`mmdir`).
inline std::string inFolder(const std::string& folder, const std::string& name) {
    return folder + kSep + name;
}

}  // namespace velk
