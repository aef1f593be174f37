#pragma once
// velk.ini: the settings record, its text form and the reading rules.
#include <optional>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/services.h"

namespace velk {

struct SettingsRecord {
    std::string mmdir;
    std::vector<std::string> to;
    std::vector<std::string> from;
    std::vector<std::string> newsgroups;
    std::string sigline1, sigline2, sigline3;
    std::vector<std::string> lasthops;
    std::string lasthop;
    std::string hopselect;
    std::string gateway;
    std::string fromChoice;
    std::string newsgroupChoice;
    std::string firsthop;
    bool quietWipe = false;
    bool autokillSent = false;
    bool noRemind = false;
    bool timerEnabled = true;
    bool autoUpdateServers = false;
    int16_t updinterval = 0;
    bool updateAtStartup = false;
    double fontSize = 9;
    std::vector<std::string> firsthops;
};

// The file's text: CR LF after every line, in the layout both writers share.
std::string settingsText(const SettingsRecord& record);

// Reads by the shared rules. `record` supplies the start values: whatever the text does not
// reach keeps them, and lists are appended to. Lines end in CR LF or LF (CR in a file without
// LF). A damaged file (a count the lines around it disagree with, a marker out of its place, a
// NUL or a stray CR) is read for all it still holds, each section where its marker stands;
// the result is then the number of its first damaged line. A file cut short is not damaged.
std::optional<std::size_t> readSettingsText(const std::string& text, SettingsRecord& record);

// Line 1 alone, as start-up reads it before the folder check.
std::string settingsFolderLine(const std::string& text);
// Line `number` (from 1) as the reader takes it; empty past the end.
std::string settingsLine(const std::string& text, std::size_t number);

// The text of velk.ini's bytes: in the system's code page, or UTF-8 after a byte order mark.
std::string settingsTextFromBytes(std::string bytes);

// Number line forms: " 3 ", "-3 ", " 8.25 ".
std::string numberLine(double value);

// The size the body is shown at for the size velk.ini holds: the nearest one from 8 to 16, the
// font size list's range, since a hand-edited 0 or 100000 leaves nothing readable.
double shownBodyPoints(double points);
// The font size as velk.ini keeps it: as read, unless no font can be that size; then the size
// the window shows.
double savedBodyPoints(double points);

SettingsRecord recordFromModel(const MainModel& model);
// Puts everything but the folder into the model, appending to its lists. Taken by value, so
// a caller done with its record moves it in.
void applyRecord(SettingsRecord record, MainModel& model);

std::string settingsPath(const MainModel& model);

// Writes the record to `path` in the system's code page, beside it first and renamed over it,
// so a failed write leaves the old file whole. Both writers of velk.ini go through it.
bool writeSettingsFile(const std::string& path, const SettingsRecord& record, std::string& error);

// Writes velk.ini from the model; a failure is reported in a box and the program goes on.
void writeini(const MainModel& model, Services& services);
// The same, first keeping a velk.ini that start-up could not read (or only in part) as
// velk.ini.bak.
void writeini(MainModel& model, Services& services);

std::string backupPath(const MainModel& model);
// Before the first write after a start that could not read velk.ini whole: renames it to
// velk.ini.bak. False, after a box, when it could not be kept; then nothing may be written.
bool keepOriginalSettings(MainModel& model, Services& services);
// The start-up box's line about it.
inline constexpr const char* kKeptAsBakText =
    "It will be kept as velk.ini.bak when the settings are next saved.";

}  // namespace velk
