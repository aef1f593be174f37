#pragma once
// The desktop's own programs that Velk opens for the user: the text editor for the client's
// configuration file and the system information tool.
#include <string>

#include "core/services.h"

namespace velk {

// How they are started: normal on Windows; hidden elsewhere, since they bring windows of
// their own and a terminal around them would only stand in the way.
WindowStyle desktopStyle();

// The program that opens a text file for editing, by its absolute path (see findProgram):
// notepad from the system folder on Windows; elsewhere the desktop's default opener, xdg-open.
// "" when it is not there.
std::string textEditorProgram();

// The box when textEditorProgram() found none: which program is missing and what brings it.
std::string textEditorMissingText();

// Where the registry names no system information tool: the first such program of the desktop
// found on PATH, "" when there is none (always "" on Windows).
std::string systemInfoProgram();

// What follows the "unavailable" message when systemInfoProgram() found none: the programs it
// looked for and their packages ("" on Windows, where the registry is all there is).
std::string systemInfoMissingText();

}  // namespace velk
