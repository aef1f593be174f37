#pragma once
// The few facts that differ between the Windows and the Linux build.
#include <string>

namespace velk {

#ifdef _WIN32
inline constexpr char kSep = '\\';
inline constexpr const char* kClientExe = "mixminion.exe";
inline constexpr const char* kHomeVariable = "USERPROFILE";
#else
inline constexpr char kSep = '/';
inline constexpr const char* kClientExe = "mixminion";
inline constexpr const char* kHomeVariable = "HOME";
#endif

// A file in a folder that never ends in a separator (`mmdir`).
inline std::string inFolder(const std::string& folder, const std::string& name) {
    return folder + kSep + name;
}

}  // namespace velk
