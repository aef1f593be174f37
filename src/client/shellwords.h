#pragma once
// A command for a launcher that carries text rather than bytes.
#include <string>
#include <vector>

namespace velk {

// `command` run in `folder`, given as /bin/sh and a script of plain ASCII that makes each word
// and the folder again byte for byte, enters the folder and runs the words. For QProcess, which
// hands the system UTF-8 made from text: bytes that are not UTF-8 (a folder named in another
// encoding, which only POSIX systems have) would otherwise reach the program changed.
std::vector<std::string> commandRebuiltByShell(const std::vector<std::string>& command,
                                               const std::string& folder);

}  // namespace velk
