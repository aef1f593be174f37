#include "queue/serverrefresh.h"

#include <optional>

#include "client/commands.h"
#include "client/runner.h"
#include "core/mixminionfolder.h"
#include "queue/hoplists.h"

namespace velk {

void loadlasthops(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;

    std::optional<HopLists> lists;
    batchCapture(model, services, serverRefreshLines(),
                 [&](const std::string& listing) { lists = buildHopLists(listing); });
    if (!lists) return;

    model.cbolasthop = {std::move(lists->lasthops), kAutoHop};
    model.cbofirsthop = {std::move(lists->firsthops), kAutoHop};
}

}  // namespace velk
