#pragma once
// Reading one value from the Windows registry, for the System Info button. Systems without a
// registry have a body that finds nothing.
#include <cstddef>
#include <cstdint>
#include <string>

namespace velk {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

// The value types the conversion knows; every other type leaves the caller's text alone.
inline constexpr std::uint32_t kRegString = 1;  // REG_SZ
inline constexpr std::uint32_t kRegNumber = 4;  // REG_DWORD, little-endian

// The most bytes a value may hold; a longer one counts as not read.
inline constexpr std::size_t kKeyValBufferSize = 1024;

// Reads the value `SubKeyRef` of the key `KeyName` under `KeyRoot`, opened for reading only.
// True when it was read: `KeyVal` then holds its text as keyValText makes it. False when the
// key or the value cannot be read: `KeyVal` is then empty.
bool GetKeyValue(RegistryRoot KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                 std::string& KeyVal);

// The text of a value of `type` whose data are `bytes` (cut to the length the registry gave).
// A string loses one terminating NUL; a 32-bit number becomes "&h" and its hexadecimal digits
// in upper case without leading zeros; any other type gives `previous`, the caller's text.
std::string keyValText(std::uint32_t type, const std::string& bytes, const std::string& previous);

}  // namespace velk
