#pragma once
// Decode SURB Msg: a reply that came back through one of the user's reply blocks, decoded
// by the client and added to the body.
#include <string>

#include "core/model.h"
#include "core/services.h"
#include "core/systemtexts.h"

namespace velk {

inline constexpr const char* kNothingToDecodeText = "There is nothing in the clipboard";
inline constexpr const char* kDecodeWaitText = kDecodeWaitTexts.here();

std::string decodeInputUnwritableText(const std::string& path, const std::string& reason);
std::string decodedUnreadableText(const std::string& reason);

// The client writes LF line ends; the body keeps CR LF. A CR goes before every LF that does
// not already follow one; everything else stays as it is.
std::string withCrLf(const std::string& text);

// Hands the clipboard to the client's decode through tms1.txt, waits for the user's word
// that the client is done, appends velkout.txt to the body and wipes both files.
void cmddecodesurbClick(MainModel& model, Services& services);

}  // namespace velk
