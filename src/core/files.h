#pragma once
// Small file helpers over the system, with the system's reason on failure.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velk {

// The system would see only the bytes before a NUL, a file Velk never meant: every call of the
// file layer and the wipe refuses such a path, as naming no file.
inline bool holdsNul(const std::string& path) { return path.find('\0') != std::string::npos; }
// The system's words for such a path.
std::string nulPathReason();
inline bool refuseNulPath(std::string& error) {
    error = nulPathReason();
    return false;
}

// Why a name was not opened as a file.
inline constexpr const char* kNotRegularText = "It is not a regular file.";
inline constexpr const char* kLinkText = "It is a symbolic link, not a file.";
inline constexpr const char* kOtherUserText = "It belongs to another user.";
inline constexpr const char* kSecondNameText =
    "It has another name too: the wipe would destroy the file under that name.";

// The most readFile takes: no text Velk reads comes near it, and a file that does (a planted
// one, or a link to a device that never ends) must not eat the memory.
inline constexpr std::int64_t kReadLimit = std::int64_t{64} << 20;

// Why a file beyond `limit` bytes (a whole number of MiB) was not read.
std::string tooLargeText(std::int64_t limit);

bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);

// What stands at a path, looked at without following a link.
struct Entry {
    enum Kind { Missing, Regular, Other, Unreadable } kind = Missing;
    std::int64_t size = 0;  // of a regular file
    std::string reason;     // the system's words when Unreadable
    unsigned links = 1;     // names of a regular file (std::filesystem gives 1 on Windows)
    bool own = true;        // it belongs to the user Velk runs as (not looked at on Windows)
};
Entry inspectEntry(const std::string& path);

// Anything at all stands there, a link or a folder included.
inline bool entryExists(const std::string& path) {
    return inspectEntry(path).kind != Entry::Missing;
}

// Removes the entry at `path` itself unless it is a regular file of the user's own with no
// other name: a link (never what it leads to), a second name of another file, a pipe, another
// user's file. A folder is never removed. False with `error` when such an entry stays.
bool removeUnlessOwnFile(const std::string& path, std::string& error);

// Removes the file at `path` as it is, unwiped; a folder is never removed. True when nothing
// stands there any more.
bool removeFile(const std::string& path, std::string& error);

// Makes a new empty file at `path`, readable by its owner only, for another program to write
// into. Fails when anything at all stands under the name, a link included: the program then
// writes into Velk's own file, which no other user can take away from a shared folder.
bool createPrivateFile(const std::string& path, std::string& error);

// Gives the entry at `from` the name `to`, replacing what stood there.
bool renameEntry(const std::string& from, const std::string& to, std::string& error);

// The whole file as bytes; false with `error` set when it cannot be read. A read that fails
// part-way is a failure too, and `contents` then holds what was read before it. Names in the
// Mixminion and SURB folders may have been planted: a link under the name is not followed, a
// pipe or a device is refused without waiting on it, and so is a file beyond `limit` bytes.
bool readFile(const std::string& path, std::string& contents, std::string& error,
              std::int64_t limit = kReadLimit);

// readFile for Velk's settings (velk.ini, gateways.ini), in a folder that others may be able to
// add names to: a file another user put there is refused too (on POSIX), as what it names, the
// client's folder among it, would be that user's choice. Root's files are taken: root could
// change any file anyway, and may have set up a copy for everyone.
bool readSettingsFile(const std::string& path, std::string& contents, std::string& error);

// readFile for a file that must be the user's own, as a reply block must (on POSIX): another
// user's file is refused, and so is a file with a second name, which another user can give any
// file of the user's. Either fails with kOtherUserText or kSecondNameText as `error`.
bool readOwnFile(const std::string& path, std::string& contents, std::string& error);
inline bool refusedAsNotOwn(const std::string& error) {
    return error == kOtherUserText || error == kSecondNameText;
}

// Takes away the copy that a failed write left beside its file; one that may hold a secret is
// wiped rather than merely removed, which would leave the secret in the blocks it frees.
using DiscardCopy = std::function<void(const std::string& copy)>;

// Creates or replaces the file with `contents`, readable by its owner only. Written like
// writeFileAtomically, so a failure leaves an older file whole and nothing is ever written
// through a link or a second name; a link under the name is refused.
bool writePrivateFile(const std::string& path, const std::string& contents, std::string& error,
                      const DiscardCopy& discard = {});

// The file at `path` is what writing `contents` there would leave: a regular file of the
// user's own with no other name, readable by its owner alone (on POSIX), holding exactly those
// bytes. A link under the name is not followed, and nothing there is ever waited on.
bool holdsExactly(const std::string& path, const std::string& contents);

// Writes beside `path` first and renames over it, so a failed write leaves the old file whole.
// The copy a failed write leaves is given to `discard`, or else removed.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error,
                         const DiscardCopy& discard = {});

bool makeFolder(const std::string& path, std::string& error);

// The names of the regular files in `folder` that end in `suffix`, sorted. A link is none,
// wherever it leads.
std::vector<std::string> listFiles(const std::string& folder, const std::string& suffix);

// Of those, the files that readOwnFile takes and that hold anything: the user's own with no
// other name (on POSIX), at least one byte long.
std::vector<std::string> listOwnFiles(const std::string& folder, const std::string& suffix);

// The names of the folders in `folder` that a folder list shows, as the system spells them
// (on POSIX the bytes of the name, UTF-8 or not), sorted: links to folders among them, but
// neither "." nor "..", nor hidden folders (a leading dot; Windows: hidden or system).
std::vector<std::string> listFolders(const std::string& folder);

// A bare or relative name is taken in `curdir`; an absolute path stays.
std::string resolvePath(const std::string& curdir, const std::string& name);

// The folder that holds the running program, ending in the separator.
std::string programFolder();

}  // namespace velk
