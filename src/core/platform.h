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
// Paths may begin with a drive letter ("C:\\") or a server and share ("\\\\server\\share").
inline constexpr bool kWindowsPaths = true;
#else
inline constexpr char kSep = '/';
inline constexpr const char* kClientExe = "mixminion";
inline constexpr const char* kHomeVariable = "HOME";
inline constexpr bool kOwnerOnlyFiles = true;
inline constexpr bool kWindowsPaths = false;
#endif

inline bool isSeparator(char c) { return c == kSep || c == '/'; }

// A file in a folder. Only a root ends in a separator ("/", "C:\\"), and no second one may
// follow it.
inline std::string inFolder(const std::string& folder, const std::string& name) {
    if (!folder.empty() && isSeparator(folder.back())) return folder + name;
    return folder + kSep + name;
}

}  // namespace velk
