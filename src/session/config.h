#pragma once
// The configuration dialog's own values and steps, apart from its window. The dialog works on
// the settings file, not on the main window: it reads velk.ini when it opens and writes it
// back on OK, after which the program ends.
#include <string>

#include "core/gatewayfile.h"
#include "core/model.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/systemtexts.h"

namespace velk {

inline constexpr const char* kConfigAlertTitle = "Configuration Alert";
inline constexpr const char* kConfigAlertText = kConfigAlertTexts.here();
inline constexpr const char* kConfigIntervalTitle = "Auto Update Servers Interval";
inline constexpr const char* kConfigIntervalPrompt =
    "Enter how often to Update Servers\r\n(1 to 12 Hours)";
inline constexpr const char* kConfigIntervalRefused =
    "Please enter a whole number from one to tweleve";
inline constexpr const char* kUpdateTitle = "Update";
inline constexpr const char* kUpdateText = "You must Restart Velk for the change to take effect";

inline constexpr const char* kDiscardTypedText =
    "The message you are writing will be discarded: Velk closes once the settings are "
    "saved.\r\n\r\nClick 'OK' to save and close, or 'Cancel' to go back to the dialog.";

struct ConfigModel {
    // Everything velk.ini holds. `record.mmdir` is the dialog's Mixminion folder.
    SettingsRecord record;
    std::string progdir;    // where velk.ini lives, ending in the separator
    std::string mixdir;     // the folder the folder list shows
    GatewayLines gateways;  // gateways.ini as the dialog's four boxes hold it
};

// The values the dialog holds before it reads the file.
SettingsRecord configStartRecord();

// Opening the dialog: the start values, then velk.ini when there is one. The folder list
// starts at `curdir`, the program's current folder, not at the folder the file names.
ConfigModel configLoad(const std::string& progdir, const std::string& curdir, Services& services);

// Picking a folder in the folder list makes it the Mixminion folder; a network folder is
// refused with a box, and the folder stays as it was.
void configMixdirChange(ConfigModel& config, const std::string& folder, Services& services);

// Options | Auto Update Servers: off when on; otherwise on, asking for the interval in hours,
// which is kept in minutes as the main window counts it.
void configAutoUpdateClick(ConfigModel& config, Services& services);

// OK: refuses a gateway domain the client would not take, in a box naming its entry; writes
// velk.ini and gateways.ini from the dialog's values and tells the user to start Velk again; the
// main window's scratch files are wiped as File | Exit does, without its own settings write.
// True when the program ends; a file that cannot be written is reported and keeps the dialog.
// A message the user is writing is not discarded unasked: Cancel keeps the dialog, nothing
// written.
bool configOkClick(ConfigModel& config, MainModel& main, Services& services);

}  // namespace velk
