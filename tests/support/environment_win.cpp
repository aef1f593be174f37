#include <cstdlib>

#include "support/environment.h"

namespace velk::test {

// The C runtime's copy is what getenv reads; an empty value removes the variable.
void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
    ::_putenv_s(name.c_str(), value ? value->c_str() : "");
}

}  // namespace velk::test
