#include "queue/serverrefresh.h"

#include "client/commands.h"
#include "client/runner.h"
#include "core/mixminionfolder.h"
#include "queue/hoplists.h"

namespace velk {

void replaceHopLists(MainModel& model, const std::string& listing) {
    HopLists lists = buildHopLists(listing);
    model.cbolasthop = {std::move(lists.lasthops), kAutoHop};
    model.cbofirsthop = {std::move(lists.firsthops), kAutoHop};
}

void loadlasthops(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;

    // Replaced inside the reading, so the new lists show before the capture's wipe asks. A failed
    // run (an unreachable directory) keeps the lists and the hops the user chose.
    batchCapture(
        model, services, serverRefreshLines(),
        [&](const std::string& listing) { replaceHopLists(model, listing); }, "Update Servers",
        FailedCapture::Unread);
}

}  // namespace velk
