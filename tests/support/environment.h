#pragma once
// Setting an environment variable for a test, on either system.
#include <cstdlib>
#include <optional>
#include <string>

namespace velk::test {

// Sets `name` to `value`, or removes it when `value` is empty.
void setEnvironment(const std::string& name, const std::optional<std::string>& value);

// Sets (or, with nothing, removes) `name` for the life of the object and puts the old value
// back afterwards.
class EnvironmentOverride {
  public:
    EnvironmentOverride(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        setEnvironment(name_, value);
    }
    ~EnvironmentOverride() { setEnvironment(name_, old_); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace velk::test
