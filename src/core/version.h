#pragma once
// The version as the title bar and `velk --version` show it.

namespace velk {

inline constexpr const char* kVersionTitle = "Velk " VELK_VERSION "-Beta";

}  // namespace velk
