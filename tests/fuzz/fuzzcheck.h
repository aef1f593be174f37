#pragma once
// What the fuzz targets share: the input as text, and a property check that stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace velk::fuzz {

inline std::string asText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken property is a finding like a crash: libFuzzer keeps the input that caused it.
inline void check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// The input cut at every NUL: values that hold anything but NUL.
inline std::vector<std::string> nulSeparated(const std::string& text) {
    std::vector<std::string> values;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\0', start);
        values.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return values;
        start = end + 1;
    }
}

// The rest of the input cut at each occurrence of its first byte: values that may hold any
// byte, NUL included, since the fuzzer picks the separator too.
inline std::vector<std::string> separatedByFirst(const std::string& text) {
    std::vector<std::string> values;
    if (text.empty()) return {std::string()};
    const char separator = text[0];
    std::size_t start = 1;
    for (;;) {
        std::size_t end = text.find(separator, start);
        values.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return values;
        start = end + 1;
    }
}

}  // namespace velk::fuzz
