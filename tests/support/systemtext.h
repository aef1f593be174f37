#pragma once
// The system's own words for the failures that tests provoke, so that a test compares a
// reason with what the system says rather than with English it assumes.
#include <string>

namespace velk::test {

std::string missingFileText();     // a file that is not there
std::string missingFolderText();   // a file named in a folder that is not there
std::string notAProgramText();     // a file that cannot be started as a program
std::string folderInTheWayText();  // a file cannot replace the folder that has its name
std::string fileThereText();       // a file to be made new is there already
std::string invalidNameText();     // a name no file can have

}  // namespace velk::test
