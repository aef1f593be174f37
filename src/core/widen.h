#pragma once
// For the Windows bodies: Velk's UTF-8 text to and from the UTF-16 that the system calls take,
// and the system's own words for an error code.
#include <cstddef>
#include <string>

namespace velk {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

// `path` for the system's file calls: from MAX_PATH characters on, in the extended form
// (\\?\C:\..., \\?\UNC\server\share\...) that every Windows takes whatever its long-path
// setting. `extra` counts characters the caller adds to it (the temporary name beside a saved
// file), so that the form fits the longest name used.
std::wstring systemPath(const std::string& path, std::size_t extra = 0);

// The system's text for an error code, without the line break it ends in.
std::string systemMessage(unsigned long code);

// The same for the last error of the calling thread.
std::string lastSystemMessage();

}  // namespace velk
