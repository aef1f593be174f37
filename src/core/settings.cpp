#include "core/settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/codepage.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/numbers.h"
#include "core/text.h"

namespace velk {
namespace {

const char* const kCrLf = "\r\n";

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Values are single lines: a line break inside one would shift every line after it.
void putLine(std::string& out, const std::string& line) {
    if (std::none_of(line.begin(), line.end(), isBreak))
        out += line;  // nearly every line: no copy to make
    else
        out += oneLine(line);
    out += kCrLf;
}

void putList(std::string& out, const std::vector<std::string>& entries) {
    putLine(out, numberLine(static_cast<double>(entries.size())));
    for (const auto& e : entries) putLine(out, e);
    putLine(out, "");
}

std::string flag(bool on) { return on ? "True" : "False"; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Lines end in CR LF or LF; a CR alone ends a line only in a file that holds no LF at all. A
// CR inside a line, or a NUL anywhere, can be no part of a value: the CR is taken as a blank,
// as the writer does, and the NUL is dropped.
struct SplitText {
    std::vector<std::string> lines;
    std::optional<std::size_t> repaired;  // the first line that needed it
};

SplitText splitLines(std::string_view text, bool firstOnly = false) {
    const char lineEnd = text.find('\n') == std::string_view::npos ? '\r' : '\n';
    SplitText out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(lineEnd, start);
        if (end == std::string_view::npos) end = text.size();
        std::size_t stop = end;
        if (lineEnd == '\n' && stop > start && text[stop - 1] == '\r') --stop;
        std::string line(text.substr(start, stop - start));
        if (line.find_first_of(std::string_view("\r\0", 2)) != std::string::npos) {
            std::erase(line, '\0');
            std::replace(line.begin(), line.end(), '\r', ' ');
            if (!out.repaired) out.repaired = out.lines.size();
        }
        // An editor's byte order mark is no part of the folder; written again, the file has none.
        while (out.lines.empty() && line.starts_with(kByteOrderMark))
            line.erase(0, kByteOrderMark.size());
        out.lines.push_back(std::move(line));
        if (end == text.size() || firstOnly) break;
        start = end + 1;
    }
    return out;
}

// A value field: the line without the spaces around it (tabs stay).
std::string field(const std::string& text) {
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// The number the field begins with; a field that begins with a tab begins with none.
double number(const std::string& line) {
    const std::string text = field(line);
    return !text.empty() && text[0] == '\t' ? 0 : leadingNumber(text);
}

enum Section { To, From, Newsgroups, Siglines, Lasthops, Firsthops, NoSection };
constexpr std::array<std::string_view, NoSection> kMarkers = {
    ":to", ":from", ":newsgroups", ":siglines", ":lasthops", ":firsthops"};
// After the last-hop list: six choices, five flags, the interval, a flag, the font size and
// an empty line.
constexpr std::size_t kChoicesAndOptions = 15;

// The file is read section by section, each where its marker stands. A list's count is
// believed when the file's structure agrees with it; where it does not, the count is the
// damaged part, and the list is every line up to the empty line that ends it (or a marker that
// comes first). A file the writer made always agrees, and so reads by its counts line by line.
class Reader {
  public:
    Reader(std::vector<std::string> lines, SettingsRecord& r) : lines_(std::move(lines)), r_(r) {}

    std::optional<std::size_t> read(std::optional<std::size_t> damaged) {
        damaged_ = damaged;
        std::size_t at = 1;  // line 1 is the folder: start-up reads it on its own
        Section expected = To;
        while (at < lines_.size()) {
            const Section section = sectionAt(at);
            if (section == NoSection) {
                // Lines that belong to no section; the options may stand among them, just
                // before the first-hop marker, when the last-hop marker was lost.
                note(at);
                const std::size_t next = nextMarker(at);
                if (!optionsRead_ && sectionAt(next) == Firsthops)
                    readOptions(next - std::min(next - at, kChoicesAndOptions), next);
                at = next;
                continue;
            }
            if (section != expected) note(at);
            expected = static_cast<Section>(section + 1);
            at = section == Siglines ? readSiglines(at) : readList(section, at);
            seen_[section] = true;
        }
        return damaged_;
    }

  private:
    Section sectionAt(std::size_t at) const {
        if (at >= lines_.size()) return NoSection;
        const auto it = std::find(kMarkers.begin(), kMarkers.end(), lines_[at]);
        return static_cast<Section>(it - kMarkers.begin());
    }
    bool markerIn(std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < std::min(to, lines_.size()); ++i)
            if (sectionAt(i) != NoSection) return true;
        return false;
    }
    std::size_t nextMarker(std::size_t from) const {
        while (from < lines_.size() && sectionAt(from) == NoSection) ++from;
        return from;
    }
    bool emptyIn(std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < std::min(to, lines_.size()); ++i)
            if (lines_[i].empty()) return true;
        return false;
    }
    bool emptyOrPast(std::size_t at) const { return at >= lines_.size() || lines_[at].empty(); }
    bool markerOrEnd(std::size_t at) const {
        return at >= lines_.size() || sectionAt(at) != NoSection;
    }
    void note(std::size_t at) {
        if (!damaged_ || at < *damaged_) damaged_ = at;
    }
    std::vector<std::string>& list(Section s) {
        switch (s) {
            case To:
                return r_.to;
            case From:
                return r_.from;
            case Newsgroups:
                return r_.newsgroups;
            case Lasthops:
                return r_.lasthops;
            default:
                return r_.firsthops;
        }
    }

    // Lines of two or more characters are entries; a section read again adds only the
    // entries its first reading did not have.
    void take(Section s, std::size_t from, std::size_t to) {
        std::vector<std::string>& entries = list(s);
        const std::size_t before = entries.size();
        for (std::size_t i = from; i < std::min(to, lines_.size()); ++i) {
            std::string& entry = lines_[i];
            if (charCount(entry) < 2) continue;
            if (seen_[s] && std::find(entries.begin(), entries.begin() + static_cast<long>(before),
                                      entry) != entries.begin() + static_cast<long>(before))
                continue;
            entries.push_back(std::move(entry));
        }
    }

    std::size_t readList(Section s, std::size_t marker) {
        const std::size_t countLine = marker + 1, first = marker + 2;
        if (countLine >= lines_.size()) return countLine;
        if (sectionAt(countLine) != NoSection) {
            note(countLine);
            return countLine;
        }
        const long count = wholeNumber(number(lines_[countLine]));
        // A count past the file's end reads what is there, as a file cut short does.
        const std::size_t n =
            count < 0 ? 0 : static_cast<std::size_t>(std::min<long>(count, lines_.size()));
        const std::size_t options = s == Lasthops ? kChoicesAndOptions : 0;
        // The count agrees when its entries reach just to the first empty line, or when the
        // file stands exactly as the writer lays it out (entries may then be empty, too).
        const bool agrees =
            count >= 0 && emptyOrPast(first + n) &&
            (!emptyIn(first, first + n) ||
             (!markerIn(first, first + n + 1 + options) && markerOrEnd(first + n + 1 + options)));
        std::size_t end = first + n;
        if (!agrees) {
            note(countLine);
            end = first;
            while (end < lines_.size() && !lines_[end].empty() && sectionAt(end) == NoSection)
                ++end;
        }
        take(s, first, end);
        std::size_t next = end;
        if (next < lines_.size() && lines_[next].empty()) ++next;  // the list's empty line
        return s == Lasthops ? readOptions(next) : std::min(next, lines_.size());
    }

    std::size_t readSiglines(std::size_t marker) {
        const std::size_t first = marker + 1;
        std::size_t end = first + 4, linesEnd = first + 3;
        if (!emptyOrPast(first + 3) || !markerOrEnd(first + 4)) {
            end = linesEnd = nextMarker(first);
            note(end - first < 4 ? end : emptyOrPast(first + 3) ? first + 4 : first + 3);
        }
        if (!sigRead_) {
            sigRead_ = true;
            std::string* sig[] = {&r_.sigline1, &r_.sigline2, &r_.sigline3};
            for (std::size_t i = 0; i < 3 && first + i < std::min(linesEnd, lines_.size()); ++i)
                *sig[i] = std::move(lines_[first + i]);
        }
        return std::min(end, lines_.size());
    }

    // The choices and options from `from` on. Where the marker that follows them stands in
    // its place, they are read line by line; otherwise only up to the first marker, since the
    // file's structure then says they are cut short. Gives where the next section stands.
    std::size_t readOptions(std::size_t from) {
        std::size_t to = from + kChoicesAndOptions;
        if (!markerOrEnd(to)) {
            to = nextMarker(from);
            note(std::min(to, from + kChoicesAndOptions));
        }
        readOptions(from, to);
        return std::min(to, lines_.size());
    }

    // The choices and options, line by line from `from`, never at or past `to`.
    void readOptions(std::size_t from, std::size_t to) {
        if (optionsRead_) return;
        optionsRead_ = true;
        to = std::min(to, lines_.size());
        auto line = [&](std::size_t i) -> std::string* {
            return from + i < to ? &lines_[from + i] : nullptr;
        };
        std::string* choices[] = {&r_.lasthop,    &r_.hopselect,       &r_.gateway,
                                  &r_.fromChoice, &r_.newsgroupChoice, &r_.firsthop};
        for (std::size_t i = 0; i < 6; ++i)
            if (auto* l = line(i)) *choices[i] = std::move(*l);
        bool* flags[] = {&r_.quietWipe, &r_.autokillSent, &r_.noRemind, &r_.timerEnabled,
                         &r_.autoUpdateServers};
        for (std::size_t i = 0; i < 5; ++i)
            if (auto* l = line(6 + i)) *flags[i] = field(*l) == "True";
        if (auto* l = line(11)) r_.updinterval = toInt16(wholeNumber(number(*l)));
        if (auto* l = line(12)) r_.updateAtStartup = field(*l) == "True";
        if (auto* l = line(13)) r_.fontSize = number(*l);
    }

    std::vector<std::string> lines_;
    SettingsRecord& r_;
    std::optional<std::size_t> damaged_;
    std::array<bool, NoSection> seen_{};
    bool sigRead_ = false;
    bool optionsRead_ = false;
};

}  // namespace

std::string numberLine(double value) { return (value < 0 ? "" : " ") + decimalText(value) + " "; }

double shownBodyPoints(double points) {
    constexpr double kSmallest = 8;
    constexpr double kLargest = 16;
    return std::clamp(points, kSmallest, kLargest);
}

double savedBodyPoints(double points) {
    // Past this no font has a size; a hand-edited 1e300 would come back as 301 digits.
    constexpr double kLargestFont = 1638;
    return std::fabs(points) > kLargestFont ? shownBodyPoints(points) : points;
}

std::string settingsText(const SettingsRecord& r) {
    std::string out;
    std::size_t size = 512;  // the fixed lines
    for (const auto* list : {&r.to, &r.from, &r.newsgroups, &r.lasthops, &r.firsthops})
        for (const auto& entry : *list) size += entry.size() + 2;
    out.reserve(size);
    putLine(out, r.mmdir);
    putLine(out, ":to");
    putList(out, r.to);
    putLine(out, ":from");
    putList(out, r.from);
    putLine(out, ":newsgroups");
    putList(out, r.newsgroups);
    putLine(out, ":siglines");
    putLine(out, r.sigline1);
    putLine(out, r.sigline2);
    putLine(out, r.sigline3);
    putLine(out, "");
    putLine(out, ":lasthops");
    putList(out, r.lasthops);
    for (const auto* text :
         {&r.lasthop, &r.hopselect, &r.gateway, &r.fromChoice, &r.newsgroupChoice, &r.firsthop})
        putLine(out, *text);
    for (bool f : {r.quietWipe, r.autokillSent, r.noRemind, r.timerEnabled, r.autoUpdateServers})
        putLine(out, flag(f));
    putLine(out, numberLine(r.updinterval));
    putLine(out, flag(r.updateAtStartup));
    putLine(out, numberLine(savedBodyPoints(r.fontSize)));
    putLine(out, "");
    putLine(out, ":firsthops");
    putList(out, r.firsthops);
    return out;
}

std::optional<std::size_t> readSettingsText(const std::string& text, SettingsRecord& record) {
    SplitText split = splitLines(text);
    const std::optional<std::size_t> damaged =
        Reader(std::move(split.lines), record).read(split.repaired);
    if (damaged) return *damaged + 1;
    return std::nullopt;
}

std::string settingsFolderLine(const std::string& text) {
    SplitText split = splitLines(text, true);
    return split.lines.empty() ? std::string() : std::move(split.lines.front());
}

std::string settingsLine(const std::string& text, std::size_t number) {
    SplitText split = splitLines(text);
    return number >= 1 && number <= split.lines.size() ? split.lines[number - 1] : std::string();
}

std::string settingsTextFromBytes(std::string bytes) {
    // A byte order mark says the file is UTF-8, whatever the system's code page.
    if (bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) return bytes;
    return fromCodePage(std::move(bytes), CodePage::Ansi);
}

SettingsRecord recordFromModel(const MainModel& m) {
    SettingsRecord r;
    r.mmdir = mmdirLine(m);
    r.to = m.to_addr.entries;
    r.from = m.from_addr.entries;
    r.newsgroups = m.newsgroup.entries;
    r.sigline1 = m.sigline1;
    r.sigline2 = m.sigline2;
    r.sigline3 = m.sigline3;
    r.lasthops = m.cbolasthop.entries;
    r.lasthop = m.cbolasthop.text;
    r.hopselect = m.cbohopselect.text;
    r.gateway = m.cbom2n.text;
    r.fromChoice = m.from_addr.text;
    r.newsgroupChoice = m.newsgroup.text;
    r.firsthop = m.cbofirsthop.text;
    r.quietWipe = m.mnuqwipe;
    r.autokillSent = m.mnuakillsent;
    r.noRemind = m.mnunoremind;
    r.timerEnabled = m.timerupdateserver;
    r.autoUpdateServers = m.mnuautoupdateservers;
    r.updinterval = m.updinterval;
    r.updateAtStartup = m.mnuupdatestartup;
    r.fontSize = m.bodyFontSize;
    r.firsthops = m.cbofirsthop.entries;
    return r;
}

void applyRecord(SettingsRecord r, MainModel& m) {
    m.to_addr.entries = std::move(r.to);
    m.from_addr.entries = std::move(r.from);
    m.newsgroup.entries = std::move(r.newsgroups);
    m.sigline1 = std::move(r.sigline1);
    m.sigline2 = std::move(r.sigline2);
    m.sigline3 = std::move(r.sigline3);
    m.cbolasthop.entries = std::move(r.lasthops);
    m.cbolasthop.text = std::move(r.lasthop);
    m.cbohopselect.text = std::move(r.hopselect);
    m.cbom2n.text = std::move(r.gateway);
    m.from_addr.text = std::move(r.fromChoice);
    m.setNewsgroupText(r.newsgroupChoice);
    m.cbofirsthop.text = std::move(r.firsthop);
    m.mnuqwipe = r.quietWipe;
    m.mnuakillsent = r.autokillSent;
    m.mnunoremind = r.noRemind;
    m.timerupdateserver = r.timerEnabled;
    m.mnuautoupdateservers = r.autoUpdateServers;
    m.updinterval = r.updinterval;
    m.mnuupdatestartup = r.updateAtStartup;
    m.bodyFontSize = r.fontSize;
    m.cbofirsthop.entries = std::move(r.firsthops);
}

std::string settingsPath(const MainModel& model) { return model.progdir + "velk.ini"; }

bool writeSettingsFile(const std::string& path, const SettingsRecord& record, std::string& error) {
    std::string bytes;
    if (!toCodePage(settingsText(record), CodePage::Ansi, bytes, error)) return false;
    // Every exit saves, and most change nothing: leaving such a file as it is spares the disk
    // a flush, which on a busy disk is the slowest step of the exit.
    return holdsExactly(path, bytes) || writeFileAtomically(path, bytes, error);
}

void writeini(const MainModel& model, Services& services) {
    const std::string path = settingsPath(model);
    std::string error;
    if (!writeSettingsFile(path, recordFromModel(model), error))
        services.prompter.message(
            {"The settings could not be saved to " + path + "\r\n\r\n" + error});
}

std::string backupPath(const MainModel& model) { return settingsPath(model) + ".bak"; }

bool keepOriginalSettings(MainModel& model, Services& services) {
    if (!model.keepIniAsBak) return true;
    const std::string path = settingsPath(model);
    std::string error;
    if (entryExists(path) && !renameEntry(path, backupPath(model), error)) {
        // Writing anyway would throw away what the old file held.
        services.prompter.message({"The settings could not be saved to " + path +
                                   "\r\n\r\nThe file as it was could not be kept as " +
                                   backupPath(model) + ": " + error});
        return false;
    }
    model.keepIniAsBak = false;
    return true;
}

void writeini(MainModel& model, Services& services) {
    if (keepOriginalSettings(model, services))
        writeini(static_cast<const MainModel&>(model), services);
}

}  // namespace velk
