#pragma once
// The secure wipe: every file Velk deletes is overwritten in seven passes first.
#include <array>
#include <functional>
#include <string>

#include "core/files.h"
#include "core/model.h"
#include "core/services.h"

namespace velk {

using PassTable = std::array<unsigned char, 7>;

// The seven patterns; pass 7 is one byte drawn from a generator seeded with the time of day.
PassTable passTable(int secondsSinceMidnight);

enum class WipeStatus { Wiped, Missing, Failed };

struct WipeOutcome {
    WipeStatus status = WipeStatus::Wiped;
    std::string reason;  // the system's words when Failed
};

// Called after each pass has reached the device, with the pass number 1 to 7.
using PassHook = std::function<void(int pass)>;

// Overwrites the regular file at `path` with each pattern in turn, flushing every pass to the
// device, then deletes it. What is refused is judged on the opened file, never on an earlier
// look at the name: a symbolic link, anything but a regular file (opened without waiting on a
// pipe), a file with a second name, which may be another file of the user's, and (on POSIX) a
// file of another user's.
WipeOutcome overwriteAndDelete(const std::string& path, const PassTable& passes,
                               const PassHook& hook = {});

// Wipes `model.wipename` (a full path, or a name in `model.curdir`), asking and reporting in
// boxes unless Quiet Wipe is on. `hook` lets a test look at the file between passes.
void wipefile(MainModel& model, Services& services, const PassHook& hook = {});

// Writes a scratch file of Velk's anew, readable by its owner only. A link or the like under the
// name goes first, itself only; an older file of Velk's own is wiped without a word (the user
// asked for the new one), so no earlier message stays in blocks a rename would merely free. A
// write that fails wipes its half-made copy too.
bool replaceScratchFile(const std::string& path, const std::string& contents, Services& services,
                        std::string& error);

// How making a file new for the client to write into ended.
enum class NewFile { Made, NotOwn, NotMade };

// Makes the new empty file of Velk's own at `wipeName` (a full path, or a name in
// `model.curdir`) for the client to write into. A link or the like there goes first, itself
// only; an older file of the user's own goes through the wipe, with its questions under Quiet
// Wipe off, and one the user keeps from the wipe (or that the wipe left) is removed unwiped,
// as the new run replaces it all the same. NotOwn: something that is not a plain file of the
// user's stays under the name; NotMade: the file could not be made. `error` says why.
NewFile makeNewForClient(MainModel& model, Services& services, const std::string& wipeName,
                         std::string& error);

// Sets `wipename` and wipes it.
inline void wipe(MainModel& model, Services& services, const std::string& name) {
    model.wipename = name;
    wipefile(model, services);
}

}  // namespace velk
