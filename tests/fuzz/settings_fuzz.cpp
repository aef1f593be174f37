// velk.ini as anyone may have edited it: what the reader makes of it, written and read again,
// gives the same record, and the folder line start-up reads first comes back as it was.
#include <cmath>

#include "core/settings.h"
#include "fuzzcheck.h"

using velk::SettingsRecord;
using velk::fuzz::check;

namespace {

// The file keeps four decimals of the font size; anything finer is not its to keep.
bool sameFontSize(double a, double b) { return std::fabs(a - b) <= 0.00005 + std::fabs(a) * 1e-15; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = velk::fuzz::asText(data, size);
    SettingsRecord first;
    // Start-up reads the folder on its own, before the rest.
    first.mmdir = velk::settingsFolderLine(text);
    velk::readSettingsText(text, first);

    const std::string written = velk::settingsText(first);
    SettingsRecord second;
    second.mmdir = velk::settingsFolderLine(written);
    velk::readSettingsText(written, second);

    check(second.mmdir == first.mmdir, "folder line");
    check(second.to == first.to, "To list");
    check(second.from == first.from, "From list");
    check(second.newsgroups == first.newsgroups, "newsgroups list");
    check(second.sigline1 == first.sigline1 && second.sigline2 == first.sigline2 &&
              second.sigline3 == first.sigline3,
          "signature lines");
    check(second.lasthops == first.lasthops, "last-hop list");
    check(second.firsthops == first.firsthops, "first-hop list");
    check(second.lasthop == first.lasthop && second.hopselect == first.hopselect &&
              second.gateway == first.gateway && second.fromChoice == first.fromChoice &&
              second.newsgroupChoice == first.newsgroupChoice && second.firsthop == first.firsthop,
          "choice texts");
    check(second.quietWipe == first.quietWipe && second.autokillSent == first.autokillSent &&
              second.noRemind == first.noRemind && second.timerEnabled == first.timerEnabled &&
              second.autoUpdateServers == first.autoUpdateServers &&
              second.updateAtStartup == first.updateAtStartup,
          "flags");
    check(second.updinterval == first.updinterval, "update interval");
    check(sameFontSize(first.fontSize, second.fontSize), "font size");
    // Written once more, the text stands still.
    check(velk::settingsText(second) == written, "second write");
    return 0;
}
