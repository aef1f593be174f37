#pragma once
// Writing values into a command line and reading them back by the Windows rules, so that a
// value reaches the client as exactly one argument whatever it holds.
#include <string>
#include <vector>

namespace velk {

// Always quoted: backslashes in front of a double quote or of the closing quote are doubled
// and inner double quotes escaped, so the Windows argument parser gives back exactly `value`.
std::string quoteArg(const std::string& value);

// A value written bare stays bare unless it holds a blank, a tab or a double quote; then it
// is quoted as quoteArg does. An empty value stays empty (it vanishes from the line rather
// than becoming an empty argument), as the bare text would.
std::string argIfNeeded(const std::string& value);

// Splits a command line into arguments by the Windows C runtime rules: blanks and tabs part
// arguments outside quotes; 2n backslashes and a quote give n backslashes and open or close
// quoting; 2n+1 backslashes and a quote give n backslashes and a literal quote; other
// backslashes are literal; "" inside quotes is a literal quote. The first argument is read by
// the same rules as the rest, so that any program path written by argIfNeeded comes back whole.
std::vector<std::string> splitCommandLine(const std::string& text);

// The program path at the head of a client command line: the client in `mmdir`, quoted when
// the folder holds a blank (an unquoted "C:\Program Files\..." starts a different program).
std::string clientProgram(const std::string& mmdir);

}  // namespace velk
