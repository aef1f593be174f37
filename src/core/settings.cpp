#include "core/settings.h"

#include <algorithm>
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

// Splits text into lines ended by CR LF, CR or LF; a last line without an end still counts.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    auto start = text.begin();
    while (start != text.end()) {
        const auto end = std::find_if(start, text.end(), isBreak);
        lines.emplace_back(start, end);
        if (end == text.end()) break;
        start = end + (*end == '\r' && end + 1 != text.end() && end[1] == '\n' ? 2 : 1);
    }
    return lines;
}

struct EndOfFile {};

// Reads lines in order and stops the whole read at the end of the file.
class Cursor {
  public:
    explicit Cursor(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // Each line is read once, so the reader may take it.
    std::string& line() {
        if (next_ >= lines_.size()) throw EndOfFile{};
        return lines_[next_++];
    }
    // Reads two lines and gives the second.
    const std::string& second() {
        line();
        return line();
    }
    // A value field: the line without the spaces around it (tabs stay).
    std::string field() {
        const std::string& text = line();
        const std::size_t b = text.find_first_not_of(' ');
        if (b == std::string::npos) return "";
        return text.substr(b, text.find_last_not_of(' ') - b + 1);
    }
    // The number the field begins with; a field that begins with a tab begins with none.
    double number() {
        const std::string text = field();
        return !text.empty() && text[0] == '\t' ? 0 : leadingNumber(text);
    }

  private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

void readList(Cursor& in, std::vector<std::string>& list) {
    long count = wholeNumber(in.number());
    for (long i = 0; i < count; ++i) {
        std::string& entry = in.line();
        if (charCount(entry) >= 2) list.push_back(std::move(entry));
    }
}

void readBody(Cursor& in, SettingsRecord& r) {
    in.line();  // the folder: start-up checks it on its own
    if (in.line() == ":to") readList(in, r.to);
    if (in.second() == ":from") readList(in, r.from);
    if (in.second() == ":newsgroups") readList(in, r.newsgroups);
    if (in.second() == ":siglines") {
        r.sigline1 = in.line();
        r.sigline2 = in.line();
        r.sigline3 = in.line();
    }
    if (in.second() == ":lasthops") readList(in, r.lasthops);
    r.lasthop = in.second();
    r.hopselect = in.line();
    r.gateway = in.line();
    r.fromChoice = in.line();
    r.newsgroupChoice = in.line();
    r.firsthop = in.line();
    r.quietWipe = in.field() == "True";
    r.autokillSent = in.field() == "True";
    r.noRemind = in.field() == "True";
    r.timerEnabled = in.field() == "True";
    r.autoUpdateServers = in.field() == "True";
    r.updinterval = toInt16(wholeNumber(in.number()));
    r.updateAtStartup = in.field() == "True";
    r.fontSize = in.number();
    if (in.second() == ":firsthops") readList(in, r.firsthops);
}

}  // namespace

std::string numberLine(double value) { return (value < 0 ? "" : " ") + decimalText(value) + " "; }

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
    putLine(out, numberLine(r.fontSize));
    putLine(out, "");
    putLine(out, ":firsthops");
    putList(out, r.firsthops);
    return out;
}

void readSettingsText(const std::string& text, SettingsRecord& record) {
    Cursor in(splitLines(text));
    try {
        readBody(in, record);
    } catch (const EndOfFile&) {
        // A short file is read as far as it goes; the rest keeps its start values.
    }
}

std::string settingsFolderLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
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

bool keepUnreadableSettings(MainModel& model, Services& services) {
    if (!model.iniUnreadable) return true;
    const std::string path = settingsPath(model);
    std::string error;
    if (entryExists(path) && !renameEntry(path, backupPath(model), error)) {
        // Writing anyway would throw away what the unreadable file held.
        services.prompter.message({"The settings could not be saved to " + path +
                                   "\r\n\r\nThe unreadable file could not be kept as " +
                                   backupPath(model) + ": " + error});
        return false;
    }
    model.iniUnreadable = false;
    return true;
}

void writeini(MainModel& model, Services& services) {
    if (keepUnreadableSettings(model, services))
        writeini(static_cast<const MainModel&>(model), services);
}

}  // namespace velk
