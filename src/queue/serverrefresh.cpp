#include "queue/serverrefresh.h"

#include "client/commands.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "queue/hoplists.h"
#include "queue/servercaps.h"

namespace velk {

void replaceHopLists(MainModel& model, const std::string& listing) {
    HopLists lists = buildHopLists(listing);
    model.cbolasthop = {std::move(lists.lasthops), kAutoHop};
    model.cbofirsthop = {std::move(lists.firsthops), kAutoHop};
    model.serverlisting = listing;
}

void loadServerListing(MainModel& model) {
    std::string listing, error;
    if (readSettingsFile(model.progdir + kServerListFile, listing, error))
        model.serverlisting = std::move(listing);
}

void loadlasthops(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;

    // Replaced inside the reading, so the new lists show before the capture's wipe asks. A failed
    // run (an unreachable directory) keeps the lists and the hops the user chose.
    batchCapture(
        model, services, serverRefreshLines(),
        [&](const std::string& listing) {
            replaceHopLists(model, listing);
            // Only a help for the checks before a send: a listing that cannot be kept is read
            // anew at the next Update Servers.
            std::string error;
            if (!model.progdir.empty())
                writePrivateFile(model.progdir + kServerListFile, listing, error);
        },
        "Update Servers", FailedCapture::Unread);
}

}  // namespace velk
