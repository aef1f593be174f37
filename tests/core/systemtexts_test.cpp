// The texts that name a thing of the system: Windows keeps them exactly as the program has always
// shown them; Linux names what it has in their place and changes no other word.
#include "core/systemtexts.h"

#include <gtest/gtest.h>

#include <string>

namespace velk {
namespace {

// One text under test beside the two wordings it must have. The expected strings are written out
// here, so a changed word in the program's own table makes a test fail.
struct Row {
    const char* name;
    SystemText text;
    const char* windows;
    const char* linux;
};

// The strings are compared character for character, so the spelling "untill" and each \r\n belong
// to what is checked. In the readme row VELK_DOC_DIR is joined to its neighbours by the compiler,
// so it must be a string literal.
const Row kRows[] = {
    {"locate title", kLocateClientTitles, "Locate Mixminion.exe", "Locate mixminion"},
    {"no client path", kNoClientPathTexts, "velk.ini does not contain the path to mixminion.exe.",
     "velk.ini does not contain the path to mixminion."},
    {"locate prompt", kLocateClientPrompts,
     "Please enter the path to mixminion.exe.\r\nLeave blank or hit Cancel to exit program.\r\n",
     "Please enter the path to mixminion.\r\nLeave blank or hit Cancel to exit program.\r\n"},
    {"configuration alert", kConfigAlertTexts,
     "velk.ini does not contain the correct path to mixminion.exe.\r\n\r\nYou will be able to set "
     "the correct path on this form.",
     "velk.ini does not contain the correct path to mixminion.\r\n\r\nYou will be able to set the "
     "correct path on this form."},
    {"batch wait", kBatchWaitTexts,
     "Please wait untill the Batch File is done,\r\nThen close the MS-Dos box and click "
     "'OK'\r\n\r\nThe Batch file MUST finish first or there will be an error",
     "Please wait untill the Batch File is done,\r\nThis box closes by itself when the Mixminion "
     "client's run is done\r\n\r\nThe Batch file MUST finish first or there will be an error"},
    {"console wait", kConsoleWaitTexts,
     "Please wait untill the MS-Dos job is done,\r\nand click 'Ok'",
     "Please wait untill the Mixminion client's run is done,\r\nand click 'Ok'"},
    {"decode wait", kDecodeWaitTexts, "Click OK when the dos box is done",
     "Click OK when the Mixminion client's run is done"},
    {"about", kAboutDescriptions,
     "Velk is a quick and hopefully not too dirty Windows GUI frontend for Mixminion Type III "
     "Anonymous Remailers.",
     "Velk is a quick and hopefully not too dirty GUI frontend for Mixminion Type III Anonymous "
     "Remailers."},
    {"readme", kReadmeHints, "More information can be found in the Readme.txt file",
     "More information can be found in the " VELK_DOC_DIR "/README.md.gz file"},
};

// Both columns are checked on either system, so a Linux build also catches a changed Windows text;
// only here() depends on the build.
TEST(SystemTexts, EachSystemShowsItsOwnColumn) {
    for (const Row& row : kRows) {
        // The trace lasts for one turn of the loop and puts the row's name on a failure, which
        // would otherwise show only the strings.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::string(row.text.windows), row.windows);
        EXPECT_EQ(std::string(row.text.linux), row.linux);
        EXPECT_EQ(std::string(row.text.here()), kWindowsPaths ? row.windows : row.linux);
    }
}

// Searches the expected Linux column, not the program's text; the test above ties the two together
// by requiring them equal.
TEST(SystemTexts, TheLinuxTextsNameNoWindowsThing) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // The search minds case: "README.md.gz" passes although "Readme.txt" is listed.
        for (const char* word : {".exe", "MS-Dos", "dos box", "Windows", "Readme.txt"})
            EXPECT_EQ(std::string(row.linux).find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace velk
