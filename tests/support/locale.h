#pragma once
// Running a test under the user's locale as Qt sets it from the environment: a decimal comma
// and grouped thousands must never reach velk.ini or a prompt.
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace velk::test {

// C, and German: a decimal comma and a point for grouping.
inline const char* const kNumberLocales[] = {"C", "de_DE.UTF-8"};

// A test name for a locale parameter: "de_DE.UTF-8" gives de_DE_UTF_8.
inline std::string localeName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Sets the C library's locale and the C++ global one while it lives, then restores both.
class LocaleScope {
  public:
    explicit LocaleScope(const char* name) : c_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, name) != nullptr;
        if (!active_) return;
        try {
            std::locale::global(std::locale(name));
        } catch (const std::runtime_error&) {
            // A C++ library with C locales only (MinGW's): the C library's locale still holds.
        }
    }
    ~LocaleScope() {
        std::locale::global(cpp_);
        std::setlocale(LC_ALL, c_.c_str());
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
    // False when the system has no such locale (the test then skips).
    bool active() const { return active_; }

  private:
    std::string c_;
    std::locale cpp_;
    bool active_ = false;
};

}  // namespace velk::test
