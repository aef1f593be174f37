// The text a registry value gives, whatever system the tests run on.
#include "core/registry.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using namespace std::string_literals;

// `type` is the number stored with the value and `bytes` its raw data. The rows with types 2 and 3
// expect "caller", the text passed in as the fallback.
struct KeyValCase {
    const char* what;
    std::uint32_t type;
    std::string bytes;
    std::string expected;
};

TEST(KeyValText, EachTypeGivesItsText) {
    // The s suffix keeps the NULs in the bytes; a plain literal would end at the first one.
    // Numbers are stored lowest byte first and shown in hex without leading zeros: 02 01 00 00 is
    // 0x00000102 and gives "&h102".
    const KeyValCase cases[] = {
        {"string with its NUL", kRegString, "C:\\Program Files\\MSINFO\0"s,
         "C:\\Program Files\\MSINFO"},
        {"string without its NUL", kRegString, "C:\\Program Files\\MSINFO",
         "C:\\Program Files\\MSINFO"},
        {"only one NUL goes", kRegString, "ab\0\0"s, "ab\0"s},
        {"empty string", kRegString, "", ""},
        {"empty string stored as its NUL", kRegString, "\0"s, ""},
        {"number", kRegNumber, "\x78\x56\x34\x12"s, "&h12345678"},
        {"number with zero bytes inside", kRegNumber, "\x02\x01\x00\x00"s, "&h102"},
        {"small number", kRegNumber, "\x12\x00\x00\x00"s, "&h12"},
        {"zero", kRegNumber, "\0\0\0\0"s, "&h0"},
        {"largest number", kRegNumber, "\xff\xff\xff\xff"s, "&hFFFFFFFF"},
        {"expandable string keeps the caller's text", 2, "%SystemRoot%\0"s, "caller"},
        {"binary keeps the caller's text", 3, "\x01\x02"s, "caller"},
    };
    for (const KeyValCase& c : cases)
        EXPECT_EQ(keyValText(c.type, c.bytes, "caller"), c.expected) << c.what;
}

TEST(GetKeyValue, AKeyThatIsNotThereEmptiesTheText) {
    // The text starts filled so that the clearing shows: a failed look-up does not leave the
    // caller's old value in place.
    std::string value = "left over";
    EXPECT_FALSE(GetKeyValue(RegistryRoot::LocalMachine, "SOFTWARE\\Velk Tests\\No Such Key",
                             "PATH", value));
    EXPECT_EQ(value, "");
}

}  // namespace
}  // namespace velk
