// velk.ini as anyone may have edited it: what the reader makes of it, written and read again,
// gives the same record, and the folder line start-up reads first comes back as it was. And a
// file the writer made with one count line damaged still gives every entry and every value.
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "core/settings.h"
#include "fuzzcheck.h"

using velk::SettingsRecord;
using velk::fuzz::check;

namespace {

// The file keeps four decimals of the font size; anything finer is not its to keep.
bool sameFontSize(double a, double b) { return std::fabs(a - b) <= 0.00005 + std::fabs(a) * 1e-15; }

constexpr std::array<const char*, 5> kListMarkers = {":to", ":from", ":newsgroups", ":lasthops",
                                                     ":firsthops"};

bool isMarker(const std::string& line) {
    return line == ":siglines" ||
           std::find(kListMarkers.begin(), kListMarkers.end(), line) != kListMarkers.end();
}

// One line of the file: no line break, no NUL, and not the structure's own marker.
bool oneLine(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos && !isMarker(text);
}

auto fields(const SettingsRecord& r) {
    return std::tie(r.to, r.from, r.newsgroups, r.sigline1, r.sigline2, r.sigline3, r.lasthops,
                    r.lasthop, r.hopselect, r.gateway, r.fromChoice, r.newsgroupChoice, r.firsthop,
                    r.quietWipe, r.autokillSent, r.noRemind, r.timerEnabled, r.autoUpdateServers,
                    r.updinterval, r.updateAtStartup, r.fontSize, r.firsthops);
}

// Input: a separator, the list whose count is damaged (by the length of the first value), the
// text of the damaged count line, then entries, each going to the list its first byte picks.
// An empty entry would end its list early, so there is none.
void damagedCount(const std::string& text) {
    const std::vector<std::string> values = velk::fuzz::separatedByFirst(text);
    if (values.size() < 2 || !oneLine(values[1])) return;
    SettingsRecord r;
    r.mmdir = "C:\\Mixminion";
    r.sigline1 = "-- ";
    r.lasthop = r.firsthop = "Auto";
    r.hopselect = "6";
    r.gateway = "None";
    r.fromChoice = "Anon User";
    r.newsgroupChoice = "alt.test";
    r.autokillSent = true;
    r.updinterval = 60;
    std::array<std::vector<std::string>*, 5> lists = {&r.to, &r.from, &r.newsgroups, &r.lasthops,
                                                      &r.firsthops};
    for (std::size_t i = 2; i < values.size(); ++i) {
        if (values[i].empty() || !oneLine(values[i])) return;
        lists[static_cast<unsigned char>(values[i][0]) % lists.size()]->push_back(values[i]);
    }
    const std::string valid = velk::settingsText(r);
    const std::string marker = std::string("\r\n") + kListMarkers[values[0].size() % 5] + "\r\n";
    const std::size_t countLine = valid.find(marker) + marker.size();
    std::string damaged = valid;
    damaged.replace(countLine, damaged.find("\r\n", countLine) - countLine, values[1]);

    SettingsRecord whole, read;
    check(!velk::readSettingsText(valid, whole), "a file the writer made reads undamaged");
    velk::readSettingsText(damaged, read);
    check(fields(read) == fields(whole), "every entry and value read past a damaged count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = velk::fuzz::asText(data, size);
    damagedCount(text);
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
    // A size no font can have comes back as the size the window shows.
    check(sameFontSize(velk::savedBodyPoints(first.fontSize), second.fontSize), "font size");
    // Written once more, the text stands still.
    check(velk::settingsText(second) == written, "second write");
    return 0;
}
