#pragma once
// Create SURB: the client generates reply blocks into a new file of the surbs folder.
#include <string>

#include "core/model.h"
#include "core/services.h"
#include "core/systemtexts.h"

namespace velk {

inline constexpr const char* kSurbNameTitle = "SURB Filename";
inline constexpr const char* kSurbAddressPrompt =
    "Enter the email address for the SURB destination.";
inline constexpr const char* kSurbAddressTitle = "SURB Address";
inline constexpr const char* kSurbIdentityPrompt = "Enter the Pseudonym Identity for this SURB";
inline constexpr const char* kSurbIdentityTitle = "SURB Identity";
inline constexpr const char* kSurbCountPrompt = "Enter the number of SURBS to create";
inline constexpr const char* kSurbCountTitle = "SURB Count";
inline constexpr const char* kSurbSummaryTitle = "SURB Summary";
inline constexpr const char* kSurbLifetimeTitle = "SURB Lifetime";
inline constexpr const char* kConsoleWaitText = kConsoleWaitTexts.here();

// The four answers, used exactly as typed.
struct SurbRequest {
    std::string name;  // without ".srb"
    std::string address;
    std::string identity;
    std::string count;
};

std::string surbNamePrompt(const MainModel& model);
std::string surbSummaryText(const MainModel& model, const SurbRequest& request);
std::string surbLifetimeText(const MainModel& model);

// The generate-surbs arguments: each typed value reaches the client as one argument.
std::string generateSurbsArgs(const MainModel& model, const SurbRequest& request);

// The box for a run that left the new SURB file at `path` empty.
std::string noBlocksText(const std::string& path, const ClientRun& run);

// The Create SURB button.
void cmdmakesurbClick(MainModel& model, Services& services);

}  // namespace velk
