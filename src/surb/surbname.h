#pragma once
// The names a SURB file may take. A surbs folder travels between systems, so a name is held to
// what Windows takes wherever Velk runs: there "CON" is a device and "a:b" a side stream of
// the file "a", and the client would write somewhere no list shows.
#include <string>

namespace velk {

inline constexpr const char* kSurbNameCharsText =
    "A SURB file name cannot hold any of  \\ / : * ? \" < > |  or a control character.";

// Why a typed name (without ".srb") cannot be a SURB file's name; empty when it can.
std::string surbNameRefusal(const std::string& name);

// The box for a name Windows keeps for a device.
std::string surbNameDeviceText(const std::string& name);

}  // namespace velk
