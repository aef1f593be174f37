#include "session/startup.h"

#include <utility>

#include "core/codepage.h"
#include "core/files.h"
#include "core/folderlock.h"
#include "core/gateways.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/systemtexts.h"
#include "core/text.h"
#include "queue/serverrefresh.h"
#include "session/folderreply.h"
#include "session/scratch.h"
#include "session/usergateways.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

// The placeholder also marks a folder that is already set up: once it exists, nothing is created
// or written. Either failure ends in a box, not in a failed start-up.
void makeSurbFolder(const MainModel& model, Services& services) {
    const std::string folder = surbFolder(model);
    const std::string placeholder = inFolder(folder, "placeholder");
    if (fileExists(placeholder)) return;
    std::string error;
    if (!makeFolder(folder, error)) {
        services.prompter.message({"The SURB folder " + folder + " could not be created." +
                                   "\r\n\r\n" + error + "\r\n\r\nThe SURB lists stay empty."});
    } else if (!writePrivateFile(placeholder, kPlaceholderText, error)) {
        // The folder is there and its lists are filled; only the placeholder is missing.
        const std::string where = "The placeholder file could not be written into the SURB folder ";
        services.prompter.message({where + folder + ".\r\n\r\n" + error});
    }
}

void fillFixedLists(MainModel& model) {
    model.cbom2n.entries = {"None"};
    // "None" takes index 0, so gateway n sits at index n.
    for (int n = 1; n <= 4; ++n) model.cbom2n.entries.push_back(gatewayEntry(n));
    model.cbom2n.text = "None";
    model.cbohopselect.entries.clear();
    // The entries carry a leading blank, " 2" to " 20", while the preset text below is a bare "6";
    // comparing the two as plain text would find no match.
    for (int hops = 2; hops <= 20; ++hops)
        model.cbohopselect.entries.push_back(" " + std::to_string(hops));
    model.cbohopselect.text = "6";
}

// Asks until the folder holds the client; false when the user gives up.
bool checkFolder(MainModel& model, Services& services) {
    while (isNetworkFolder(model.mmdir) || !holdsClient(model.mmdir)) {
        // The second line is Velk's own: what it found where it looked.
        services.prompter.message(
            {isNetworkFolder(model.mmdir)
                 ? std::string(kNetworkFolderText)
                 : kNoClientPathTexts.here() + ("\r\n" + clientFault(model.mmdir)),
             "Configuration Alert", Buttons::Ok, Icon::Critical});
        std::string reply =
            services.prompter.input(kLocateClientPrompts.here(), kLocateClientTitles.here(), "");
        if (charCount(reply) <= 2) return false;
        takeMixminionFolder(model, folderFromReply(reply, homeFolder(), model.progdir));
    }
    return true;
}

void pointList(FileListState& list, const std::string& folder) {
    // The folder has to be in place before the reread, which works on the list's own state.
    list.enabled = true;
    list.folder = folder;
    rereadList(list);
}

}  // namespace

std::string clientFault(const std::string& mmdir) {
    if (mmdir.empty()) return "No folder was given.";
    if (holdsControl(mmdir)) return "The folder's name holds a control character.";
    if (charCount(mmdir) < 2) return mmdir + ": not a name of a folder";
    if (!isDirectory(mmdir)) return mmdir + ": no such folder";
    const std::string client = inFolder(mmdir, kClientExe);
    if (!entryExists(client)) return mmdir + ": no program " + kClientExe + " in it";
    return client + ": not a program that can be run";
}

bool holdsClient(const std::string& mmdir) {
    // No folder name holds a control character on purpose; a NUL would hide the rest of the
    // name from the system, and the names built on it would point at another file.
    return charCount(mmdir) >= 2 && !holdsControl(mmdir) && fileExists(inFolder(mmdir, kClientExe));
}

bool startup(MainModel& model, Services& services, const std::string& programDir,
             const std::function<void()>& refresh) {
    model.exiting = 0;
    model.progdir = programDir;
    if (model.progdir.empty() || model.progdir.back() != kSep) model.progdir += kSep;
    makeSurbFolder(model, services);
    model.surbfile.folder = surbFolder(model);
    loadGateways(model.progdir, services);
    fillFixedLists(model);

    const std::string ini = settingsPath(model);
    if (fileExists(ini)) {
        std::string bytes, error;
        if (!readSettingsFile(ini, bytes, error)) {
            model.keepIniAsBak = true;
            services.prompter.message(
                {"velk.ini could not be read.\r\n\r\n" + error + "\r\n\r\n" + kKeptAsBakText,
                 "Configuration Alert", Buttons::Ok, Icon::Critical});
        }
        const std::string text = settingsTextFromBytes(std::move(bytes));
        takeMixminionFolder(model, settingsFolderLine(text));
        if (!checkFolder(model, services)) return false;
        SettingsRecord record = recordFromModel(model);
        if (const auto line = readSettingsText(text, record)) {
            // Saving what could be read would replace the rest for good: the original stays.
            model.keepIniAsBak = true;
            services.prompter.message({"velk.ini is damaged at line " + std::to_string(*line) +
                                           ", \"" + boxQuote(settingsLine(text, *line)) +
                                           "\".\r\n\r\nEverything Velk could read from it is "
                                           "used.\r\n\r\n" +
                                           kKeptAsBakText,
                                       kProgramTitle, Buttons::Ok, Icon::Critical});
        }
        applyRecord(std::move(record), model);
        model.curdir = model.mmdir;
        // A run that was killed left its scratch files, the last message among them; those of
        // a copy still running over the same folder are its own.
        model.mmdirlock =
            lockMixminionFolder(model.mmdir, [&] { wipeLeftScratchFiles(model, services); });
    } else {
        services.prompter.message(
            {"velk.ini not found\r\n\r\nYou will need to set program options in Help | Config "
             "before you can use Velk.",
             "Configuration Alert", Buttons::Ok, Icon::Information});
    }

    loadServerListing(model);
    pointList(model.surbfile, surbFolder(model));
    pointList(model.includefile, surbFolder(model));
    if (model.mnuupdatestartup) {
        if (refresh)
            refresh();
        else
            loadlasthops(model, services);
    }
    return true;
}

}  // namespace velk
