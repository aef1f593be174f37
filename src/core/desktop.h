#pragma once
// The desktop's own programs that Velk opens for the user: the text editor for the client's
// configuration file and the system information tool.
#include <string>

#include "core/services.h"

namespace velk {

// How they are started: normal on Windows; hidden elsewhere, since they bring windows of
// their own and a terminal around them would only stand in the way.
WindowStyle desktopStyle();

// The program that opens a text file for editing: notepad from the system folder on Windows;
// elsewhere the desktop's default opener, xdg-open, by its place on PATH (its bare name when
// PATH holds none, so the launch fails with the system's reason).
std::string textEditorProgram();

// Where the registry names no system information tool: the first such program of the desktop
// found on PATH, "" when there is none (always "" on Windows).
std::string systemInfoProgram();

}  // namespace velk
