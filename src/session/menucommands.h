#pragma once
// Two small commands of the main window's menus: the body's font size and opening the
// client's configuration file in the text editor.
#include <string>

#include "core/model.h"
#include "core/services.h"

namespace velk {

inline constexpr const char* kFontSizePrompt =
    "Enter Message type size\r\n\r\nChoices Are 8, 9, 10, 11, 12, 14 and 16";
inline constexpr const char* kFontSizeTitle = "Input Type Size";
inline constexpr const char* kNotAValidSize = "Not a valid size";

// Options | Message body Font Size: asks, takes only the listed sizes as typed, and saves the
// settings whatever the answer was.
void mnusetfontClick(MainModel& model, Services& services);

// The client's configuration file where the client of this system reads it.
std::string mixminionrcPath(const MainModel& model);

// The box for a configuration file the client has not written yet.
std::string noMixminionrcText(const std::string& path);

// Mixminion | Edit mixminonrc: opens the file in the text editor from the Mixminion folder;
// a file that is not there is reported and nothing starts.
void mnueditmmrcClick(MainModel& model, Services& services);

}  // namespace velk
