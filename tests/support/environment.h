#pragma once
// Setting an environment variable for a test, on either system.
#include <optional>
#include <string>

namespace velk::test {

// Sets `name` to `value`, or removes it when `value` is empty.
void setEnvironment(const std::string& name, const std::optional<std::string>& value);

}  // namespace velk::test
