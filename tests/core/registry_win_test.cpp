// The registry look-up against values that the test writes into the registry itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/registry.h"

namespace velk {
namespace {

using namespace std::string_literals;

// ctest runs each case as a program of its own, side by side in one wine prefix: each case
// has a key of its own, or one case's clean-up deletes the key another is reading.
std::string caseKey() {
    return "Software\\Velk Tests\\GetKeyValue "s +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

class RegistryValues : public ::testing::Test {
  protected:
    RegistryValues() {
        EXPECT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, key_name_.c_str(), 0, nullptr,
                                                   0, KEY_ALL_ACCESS, nullptr, &key_, nullptr));
    }
    ~RegistryValues() override {
        if (key_) ::RegCloseKey(key_);
        ::RegDeleteKeyA(HKEY_CURRENT_USER, key_name_.c_str());
    }
    const std::string key_name_ = caseKey();
    void set(const char* name, DWORD type, const std::string& bytes) {
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                   static_cast<DWORD>(bytes.size())));
    }
    HKEY key_ = nullptr;
};

TEST_F(RegistryValues, AStringReadsTheSameWithAndWithoutItsNul) {
    set("with", REG_SZ, "C:\\Program Files\\Common Files\\msinfo\0"s);
    set("without", REG_SZ, "C:\\Program Files\\Common Files\\msinfo"s);
    for (const char* name : {"with", "without"}) {
        std::string value = "left over";
        EXPECT_TRUE(GetKeyValue(RegistryRoot::CurrentUser, key_name_, name, value)) << name;
        EXPECT_EQ(value, "C:\\Program Files\\Common Files\\msinfo") << name;
    }
}

TEST_F(RegistryValues, NumbersOtherTypesAndMissingValues) {
    set("number", REG_DWORD, "\x02\x01\x00\x00"s);
    set("binary", REG_BINARY, "\x01\x02"s);
    set("huge", REG_SZ, std::string(kKeyValBufferSize + 10, 'x'));
    struct Case {
        const char* name;
        bool found;
        std::string expected;
    } cases[] = {
        {"number", true, "&h102"},
        {"binary", true, "caller"},
        {"huge", false, ""},
        {"absent", false, ""},
    };
    for (const Case& c : cases) {
        std::string value = "caller";
        EXPECT_EQ(c.found, GetKeyValue(RegistryRoot::CurrentUser, key_name_, c.name, value))
            << c.name;
        EXPECT_EQ(c.expected, value) << c.name;
    }
}

}  // namespace
}  // namespace velk
