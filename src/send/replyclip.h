#pragma once
// Reply To Clipboard: a new message filled in from a copied mail or news message.
#include "core/model.h"
#include "core/services.h"

namespace velk {

inline constexpr const char* kClipboardEmptyText = "The Clipboard is empty.";

// The message box when tms1.txt cannot be written, naming the file and the reason.
std::string workFileUnwritableText(const std::string& path, const std::string& reason);

// Clears the form, then fills To, Newsgroups, Subject, References and the body from the
// clipboard, going through tms1.txt in the Mixminion folder and wiping it afterwards.
void cmdreplyclipClick(MainModel& model, Services& services);

}  // namespace velk
