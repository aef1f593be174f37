#pragma once
// Update Servers: the client refreshes its directory and the hop choices are rebuilt from its
// capability listing.
#include "core/model.h"
#include "core/services.h"

namespace velk {

// Both hop lists built from the client's capability listing, both choices on "Auto".
// The listing itself is kept in the model for what the lists do not say (servercaps.h).
void replaceHopLists(MainModel& model, const std::string& listing);

// The listing the last Update Servers kept beside velk.ini, if it is there and the user's own.
void loadServerListing(MainModel& model);

// From the Update Servers button and menu entry, start-up and the timer. Both hop lists are
// replaced and both choices set to "Auto" only once the listing of a good run could be read; a
// failed run, or a capture that never appeared, leaves the lists and choices as they were.
void loadlasthops(MainModel& model, Services& services);

}  // namespace velk
