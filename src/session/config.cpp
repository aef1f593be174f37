/*
 * Reads velk.ini and the gateway file into a ConfigModel, changes that model on the dialog's
 * clicks, and writes both files when OK goes through. configLoad starts from configStartRecord and
 * lays the file's values over it; the click handlers then change only the model, so nothing
 * reaches the disk before configOkClick. There the order matters: the refusals and the question
 * come first, then the two writes, and only after both does the main window's model get its
 * exiting mark.
 */
#include "session/config.h"

#include <limits>

#include "core/codepage.h"
#include "core/files.h"
#include "core/gateways.h"
#include "core/mixminionfolder.h"
#include "core/numbers.h"
#include "core/text.h"
#include "session/folderreply.h"
#include "session/scratch.h"
#include "session/startup.h"
#include "session/usergateways.h"

namespace velk {
namespace {

constexpr long kMinutesPerHour = 60;

// A reply that is wholly a decimal number, rounded halves to even; false for anything else.
bool wholeReply(const std::string& reply, long& out) {
    // `out` is written only when there is a value, so the caller has to test the result before
    // using the number.
    const std::optional<double> value = wholeReplyNumber(reply);
    if (value) out = wholeNumber(*value);
    return value.has_value();
}

// Whether `hours` in minutes fits the 16-bit interval; asked before multiplying, since a long
// reply like 1e30 would overflow the product.
bool fitsInterval(long hours) {
    // The bounds divide down to -546 and 546: 546 hours make 32760 minutes, which fits, while 547
    // would make 32820, past the limit of 32767.
    return hours >= std::numeric_limits<int16_t>::min() / kMinutesPerHour &&
           hours <= std::numeric_limits<int16_t>::max() / kMinutesPerHour;
}

// A gateway choice saved as an entry's list text follows that entry to its new domain.
void followGatewayChoice(std::string& choice, const GatewayLines& lines) {
    // `lines` holds the dialog's edited gateways, so `next` has the domains that apply once they
    // are saved, entry 1 at index 0.
    const std::array<std::string, 4> next = domainsInForce(lines, builtInGatewayDomains());
    // Stops at the first match, so a choice already rewritten is not compared with the later
    // entries. A choice that equals none of the four stays as it is.
    for (int n = 1; n <= 4; ++n)
        if (choice == gatewayEntry(n)) {
            choice = "@" + next[n - 1];
            return;
        }
}

// The result is false in every case, so configOkClick can return it directly as its own answer
// that the dialog stays.
bool reportUnsaved(const std::string& path, const std::string& error, Services& services) {
    services.prompter.message({"The settings could not be saved to " + path + "\r\n\r\n" + error,
                               kProgramTitle, Buttons::Ok, Icon::Critical});
    return false;
}

// A failed read is reported but does not stop the dialog from opening; configLoad carries on with
// velk.ini.
void readGateways(ConfigModel& config, Services& services) {
    const std::string path = config.progdir + kGatewayFile;
    std::string error;
    if (!readGatewayFile(path, config.gateways, error))
        services.prompter.message({path + " could not be read.\r\n\r\n" + error, kConfigAlertTitle,
                                   Buttons::Ok, Icon::Critical});
}

}  // namespace

// The lists of senders and newsgroups stay empty here. configLoad adds one entry to each only when
// there is no velk.ini, so these defaults do not mix with the user's saved lists.
SettingsRecord configStartRecord() {
    SettingsRecord r;
    r.fromChoice = "Anon User";
    r.newsgroupChoice = "alt.test";
    r.lasthop = "Auto";
    r.firsthop = "Auto";
    r.hopselect = "6";
    // The same text followGatewayChoice compares with, so this default too moves along when the
    // fourth gateway gets a new domain.
    r.gateway = gatewayEntry(4);
    r.timerEnabled = true;
    r.updinterval = 0;
    r.fontSize = 8.25;
    return r;
}

ConfigModel configLoad(const std::string& progdir, const std::string& curdir, Services& services) {
    ConfigModel config{configStartRecord(), progdir, curdir, {}};
    // Comes before the look at velk.ini because the gateways have a file of their own: both early
    // returns below still hand them to the dialog.
    readGateways(config, services);
    SettingsRecord& r = config.record;
    const std::string ini = progdir + "velk.ini";
    if (!fileExists(ini)) {
        r.from.push_back("Anon User");
        r.newsgroups.push_back("alt.test");
        r.hopselect = "6";
        return config;
    }
    std::string bytes, error;
    if (!readSettingsFile(ini, bytes, error)) {
        services.prompter.message({"velk.ini could not be read.\r\n\r\n" + error, kConfigAlertTitle,
                                   Buttons::Ok, Icon::Critical});
        return config;
    }
    const std::string text = settingsTextFromBytes(std::move(bytes));
    // The folder line is taken by itself first, so it can be checked and reported before the
    // remaining settings are read.
    r.mmdir = settingsFolderLine(text);
    // Kept as read: OK writes it back as the user wrote it.
    if (isNetworkFolder(r.mmdir) || !holdsClient(mixminionFolderIn(progdir, r.mmdir)))
        services.prompter.message({isNetworkFolder(r.mmdir) ? kNetworkFolderText : kConfigAlertText,
                                   kConfigAlertTitle, Buttons::Ok, Icon::Critical});
    readSettingsText(text, r);
    return config;
}

void configMixdirChange(ConfigModel& config, const std::string& folder, Services& services) {
    if (isNetworkFolder(folder)) {
        services.prompter.message(
            {kNetworkFolderText, kConfigAlertTitle, Buttons::Ok, Icon::Critical});
        return;
    }
    // `mixdir` is what the folder list shows, `record.mmdir` is what OK writes to velk.ini; both
    // change together so that the list and the saved folder agree.
    config.mixdir = folder;
    config.record.mmdir = folder;
}

// The two switches move as a pair. They are already on while the prompt is open, and a reply that
// is no number or lies outside 1 to 12 turns both off again. An accepted 12 is stored as 720.
void configAutoUpdateClick(ConfigModel& config, Services& services) {
    SettingsRecord& r = config.record;
    if (r.autoUpdateServers) {
        r.timerEnabled = false;
        r.autoUpdateServers = false;
        return;
    }
    r.autoUpdateServers = true;
    r.timerEnabled = true;
    long hours = 0;
    const bool number =
        wholeReply(services.prompter.input(kConfigIntervalPrompt, kConfigIntervalTitle, ""), hours);
    // The prompt asks for hours; velk.ini and the main window count minutes.
    if (number && fitsInterval(hours))
        r.updinterval = static_cast<int16_t>(hours * kMinutesPerHour);
    if (number && hours >= 1 && hours <= 12) return;

    services.prompter.message({kConfigIntervalRefused});
    r.autoUpdateServers = false;
    r.timerEnabled = false;
}

bool configOkClick(ConfigModel& config, MainModel& main, Services& services) {
    // Trimmed in place, before the check, so the lines that are checked are the very ones written
    // to the file later.
    for (std::string& line : config.gateways) line = trimBlanks(line);
    if (const auto refusal = gatewayLinesRefusal(config.gateways)) {
        services.prompter.message({*refusal, kConfigAlertTitle, Buttons::Ok, Icon::Critical});
        return false;
    }
    // Asked before the first write, so a Cancel leaves both files untouched. Any answer other than
    // Ok counts as Cancel.
    if (holdsUnsentText(main) &&
        services.prompter.message(
            {kDiscardTypedText, kProgramTitle, Buttons::OkCancel, Icon::Information}) != Answer::Ok)
        return false;
    const std::string ini = config.progdir + "velk.ini";
    const std::string gateways = config.progdir + kGatewayFile;
    // Has to precede writeSettingsFile, which puts new contents into velk.ini; a false result ends
    // here with neither file written.
    if (!keepOriginalSettings(main, services)) return false;
    // Must run before the record is written, or velk.ini would still name the gateway's former
    // domain beside the new gateway file.
    followGatewayChoice(config.record.gateway, config.gateways);
    // Ending after a failed write would lose the changes while telling the user to restart.
    std::string error;
    if (!writeSettingsFile(ini, config.record, error)) return reportUnsaved(ini, error, services);
    // velk.ini is already written by now. If this write fails the dialog stays open, and another
    // OK writes both files again.
    if (!writeGatewayFile(gateways, config.gateways, error))
        return reportUnsaved(gateways, error, services);
    services.prompter.message({kUpdateText, kUpdateTitle});
    main.exiting = 1;
    if (!main.mmdir.empty()) wipeScratchFiles(main, services);
    return true;
}

}  // namespace velk
