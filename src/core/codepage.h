#pragma once
// Text files that the client and cmd.exe read are 8-bit text in a code page of the system;
// inside Velk all text is UTF-8.
#include <string>

namespace velk {

// The ANSI code page serves the message and settings files; cmd.exe reads batch files in the
// OEM code page.
enum class CodePage { Ansi, Oem };

// `text` as bytes of the code page. Nothing is swapped for a look-alike: a character the code
// page cannot hold stops the conversion, with `error` naming it.
bool toCodePage(const std::string& text, CodePage page, std::string& bytes, std::string& error);

// Bytes of the code page as UTF-8 text; where they are UTF-8 already, the same string, moved
// when the caller gives it up.
std::string fromCodePage(std::string bytes, CodePage page);

// The refusal for a character that the code page cannot hold.
std::string unrepresentableText(const std::string& character);

}  // namespace velk
