#pragma once
// The client's command lines that the batch capture runs. The lines use the bare name
// "mixminion": the interpreter runs them in `mmdir`, where it finds the client. Output goes
// to tempfile.tmp with ">>": the capture makes that file new and empty just before, and an
// append never cuts short whatever else might stand under the name by then.
#include <optional>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kCaptureFile = "tempfile.tmp";
inline constexpr const char* kBatchFile = "dolist.bat";

// Server directory refresh: update the directory, then capture the capability listing.
std::vector<std::string> serverRefreshLines();

// Inspect Queue: capture the queue report.
std::vector<std::string> inspectQueueLines();

// Inspect SURB: capture the report on the reply block file at `path`, quoted for the
// interpreter. Nothing when the path holds a line break.
std::optional<std::vector<std::string>> inspectSurbLines(const std::string& path);

// Decode SURB Msg: the decode command, run in `mmdir` with the client named by its full path
// there, as for every other command: a bare name is never looked for in the working folder.
std::string decodeCommand(const std::string& mmdir);

}  // namespace velk
