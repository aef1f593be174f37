#pragma once
// Whether a program that a test started still holds a file open.
#include <string>

namespace velk::test {

// True when nothing holds `path` open in a way that keeps the wipe from overwriting and
// deleting it (cmd.exe holds a batch file until the batch has ended). A missing file is free.
bool freeToWipe(const std::string& path);

}  // namespace velk::test
