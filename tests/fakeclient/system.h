#pragma once
// What the stand-in client needs from the system; all text and paths are UTF-8.
#include <string>
#include <vector>

namespace fakeclient {

// A file beside the stand-in's own program.
std::string besideSelf(const std::string& name);
std::string currentFolder();
long processId();

bool readAll(const std::string& path, std::string& out);
bool writeAll(const std::string& path, const std::string& text);
// One write in append mode, so records of calls that overlap stay apart.
bool appendAll(const std::string& path, const std::string& text);

// What the client prints: the real one, a Python 2 program, prints its text in the system's
// 8-bit code page (the ANSI code page on Windows); UTF-8 stays as it is elsewhere.
std::string consoleText(const std::string& utf8);

// The command itself; `argv` holds the program name first.
int fakeMain(const std::vector<std::string>& argv);

}  // namespace fakeclient
