#pragma once
// For the Windows bodies: Velk's UTF-8 text to and from the UTF-16 that the system calls take,
// and the system's own words for an error code.
#include <string>

namespace velk {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

// The system's text for an error code, without the line break it ends in.
std::string systemMessage(unsigned long code);

// The same for the last error of the calling thread.
std::string lastSystemMessage();

}  // namespace velk
