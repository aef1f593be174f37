#pragma once
// The texts that name a thing of the system Velk runs on: Windows' texts as they stand, and
// beside each the Linux one, which names what Linux has in its place (the client's program
// name, a hidden run of the client in place of a DOS box). Every other word is the same in
// both, misspellings included.
#include "core/platform.h"

namespace velk {

struct SystemText {
    const char* windows;
    const char* linux;
    constexpr const char* here() const { return kWindowsPaths ? windows : linux; }
};

inline constexpr SystemText kLocateClientTitles{"Locate Mixminion.exe", "Locate mixminion"};
inline constexpr SystemText kNoClientPathTexts{
    "velk.ini does not contain the path to mixminion.exe.",
    "velk.ini does not contain the path to mixminion."};
inline constexpr SystemText kLocateClientPrompts{
    "Please enter the path to mixminion.exe.\r\nLeave blank or hit Cancel to exit program.\r\n",
    "Please enter the path to mixminion.\r\nLeave blank or hit Cancel to exit program.\r\n"};
inline constexpr SystemText kConfigAlertTexts{
    "velk.ini does not contain the correct path to mixminion.exe.\r\n\r\n"
    "You will be able to set the correct path on this form.",
    "velk.ini does not contain the correct path to mixminion.\r\n\r\n"
    "You will be able to set the correct path on this form."};
// The batch runs hidden on Linux, and its wait box closes by itself when the run ends.
inline constexpr SystemText kBatchWaitTexts{
    "Please wait untill the Batch File is done,\r\n"
    "Then close the MS-Dos box and click 'OK'\r\n"
    "\r\n"
    "The Batch file MUST finish first or there will be an error",
    "Please wait untill the Batch File is done,\r\n"
    "This box closes by itself when the Mixminion client's run is done\r\n"
    "\r\n"
    "The Batch file MUST finish first or there will be an error"};
// What failed to start a client shown to the user: the console relay, or the terminal emulator.
inline constexpr SystemText kNeverStartedTexts{
    "velkconsole.exe ended without starting the client.",
    "The terminal emulator ended without starting the client."};
inline constexpr SystemText kConsoleWaitTexts{
    "Please wait untill the MS-Dos job is done,\r\nand click 'Ok'",
    "Please wait untill the Mixminion client's run is done,\r\nand click 'Ok'"};
inline constexpr SystemText kDecodeWaitTexts{"Click OK when the dos box is done",
                                             "Click OK when the Mixminion client's run is done"};
inline constexpr SystemText kAboutDescriptions{
    "Velk is a quick and hopefully not too dirty Windows GUI frontend for Mixminion Type III "
    "Anonymous Remailers.",
    "Velk is a quick and hopefully not too dirty GUI frontend for Mixminion Type III Anonymous "
    "Remailers."};
// The README is installed beside the package's other documents.
inline constexpr SystemText kReadmeHints{"More information can be found in the Readme.txt file",
                                         "More information can be found in the " VELK_DOC_DIR
                                         "/README.md.gz file"};

}  // namespace velk
