#pragma once
// The Mixminion menu's queue entries: Inspect Queue, Flush Queue, Clean Queue and Create
// Dummy Packet. Each is a client command; none reads the queue itself.
#include <cstdint>
#include <optional>
#include <string>

#include "core/model.h"
#include "core/services.h"

namespace velk {

inline constexpr const char* kFlushText = "Flush *ALL* unsent packets?";
inline constexpr const char* kFlushTitle = "Flush Unsent Packets";
inline constexpr const char* kFlushServerPrompt = "Server to flush unsent packets for?";
inline constexpr const char* kFlushServerTitle = "Enter Server";
inline constexpr const char* kCleanText =
    "Delete unsent packets older than 60 days for all severs?";
inline constexpr const char* kCleanTitle = "Delete Unsent Packets";
inline constexpr const char* kCleanServerPrompt = "Enter server name (Leave blank for ALL)";
// The last release of the client refuses a server name at clean-queue ("No arguments
// expected") and keeps every packet.
inline constexpr const char* kCleanOneServerText =
    "The Mixminion client cleans the queue of all servers at once: it cannot clean the "
    "packets of one server.\r\n\r\nNothing was cleaned. Leave the server name blank to "
    "clean the queue of all servers.";
inline constexpr const char* kAgePrompt = "Age of oldest packet to keep (in days)";
inline constexpr const char* kAgeTitle = "Packet Age";
inline constexpr const char* kAgeDefault = "60";
inline constexpr const char* kAgeRefused =
    "The age must be a whole number of days from 0 to 32767.\r\n\r\nNo packets were deleted.";

// The queue report as the body shows it: the fields run together, with a line break after
// every ")".
std::string queueReportText(const std::string& capture);

// The age typed at the Packet Age prompt: digits only, blanks around them allowed, 0 to
// 32767. Nothing for anything else, so that a slip never becomes "delete everything".
std::optional<int16_t> ageFromAnswer(const std::string& answer);

void inspectqueueClick(MainModel& model, Services& services);
void flushqueueClick(MainModel& model, Services& services);
void cleanqueueClick(MainModel& model, Services& services);
void createdummymsgsClick(MainModel& model, Services& services);

}  // namespace velk
