#include "core/registry.h"

#include "core/numbers.h"

namespace velk {

std::string keyValText(std::uint32_t type, const std::string& bytes, const std::string& previous) {
    if (type == kRegString) {
        if (!bytes.empty() && bytes.back() == '\0') return bytes.substr(0, bytes.size() - 1);
        return bytes;
    }
    if (type == kRegNumber) {
        // The number as a whole, little-endian: byte by byte without their leading zeros
        // would give 0x0102 and 0x12 the same text.
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes.size() && i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        return "&h" + hexText(value);
    }
    return previous;
}

}  // namespace velk
