#pragma once
// News postings go out as mail to a mail-to-news gateway whose address names the newsgroups.
#include <optional>
#include <string>

#include "core/model.h"
#include "core/services.h"

namespace velk {

// The newsgroups text without blanks (code 32 only) and without one trailing comma.
std::string cleanNewsgroups(const std::string& text);

// The crosspost form of a comma list for the gateway whose list text is `gatewayText`:
// commas become "+" (entry 2) or "=" (entries 1 and 3); a text without commas stands as it is;
// a comma list for any other choice has no form.
std::optional<std::string> crosspostForm(const std::string& text, const std::string& gatewayText);

// How many newsgroups a crosspost form names: one more than its "+" and "=" characters.
int countGroups(const std::string& xpost);

// The local date as yyyymmdd.
std::string dateCode(const LocalTime& date);

// The address of gateway entry `gatewayNumber` (1 to 4) for `groups`; empty for no gateway.
std::string gatewayAddress(const std::string& groups, int gatewayNumber,
                           const std::string& dateCode);

// Cleans the newsgroups box text in place.
void delspaces(MainModel& model);

// Sets `newsline`, `xpostgroups` and `groupcount` (to 1) and writes a crosspost form back
// into the newsgroups box.
void checkxpost(MainModel& model);

enum class GatewayOutcome { Continue, Stop, Restart };

// Works out `destaddr` for a news posting from the newsgroups and gateway boxes. Stop ends
// the send; Restart asks the caller to resolve the destination again from its beginning.
GatewayOutcome gatewayStep(MainModel& model, Services& services);

}  // namespace velk
