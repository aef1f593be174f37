#include "send/addresslists.h"

#include "core/settings.h"

namespace velk {
namespace {

// Appends the box's text as it stands (no trimming, duplicates kept) and saves at once, also
// when nothing was added.
void addEntry(ComboState& box, MainModel& model, Services& services) {
    if (!box.text.empty()) box.entries.push_back(box.text);
    writeini(model, services);
}

}  // namespace

void cmdtoClick(MainModel& model, Services& services) { addEntry(model.to_addr, model, services); }

void cmdfromClick(MainModel& model, Services& services) {
    addEntry(model.from_addr, model, services);
}

void cmdnewsaddClick(MainModel& model, Services& services) {
    addEntry(model.newsgroup, model, services);
}

}  // namespace velk
