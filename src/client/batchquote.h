#pragma once
// Paths written into dolist.bat, quoted for the interpreter that runs it.
#include <optional>
#include <string>

namespace velk {

bool holdsLineBreak(const std::string& text);

// `path` as one word of a dolist.bat line. Plain paths (letters, digits and ._-/\: on
// Windows; the same without the backslash under /bin/sh, where it escapes) stay as they are;
// others are quoted: cmd.exe double quotes with % doubled, /bin/sh single quotes. A path
// holding a line break cannot be one line's word and gives nothing.
std::optional<std::string> batchQuote(const std::string& path);

}  // namespace velk
