/*
 * Builds one script word from a path: refuses line breaks, returns a path of listed characters
 * unchanged, and wraps any other in the quotes of the platform's interpreter.
 */
#include "client/batchquote.h"

namespace velk {
namespace {

bool plainChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
#ifdef _WIN32
    const char* extra = "._-/\\:";
#else
    const char* extra = "._-/:";
#endif
    for (const char* p = extra; *p; ++p)
        if (c == *p) return true;
    return false;
}

}  // namespace

bool holdsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

std::optional<std::string> batchQuote(const std::string& path) {
    if (holdsLineBreak(path)) return std::nullopt;
    // An empty path is not plain, so it still yields a word, a bare pair of quotes.
    bool plain = !path.empty();
    for (char c : path) plain = plain && plainChar(c);
    if (plain) return path;
#ifdef _WIN32
    // Inside double quotes cmd.exe still expands %NAME%; a doubled % is a literal one.
    std::string out = "\"";
    for (char c : path) {
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
#else
    std::string out = "'";
    for (char c : path) {
        // Nothing escapes inside single quotes, so close, escape, reopen: a'b becomes 'a'\''b'.
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
#endif
}

}  // namespace velk
