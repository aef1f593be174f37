#pragma once
// The surbs folder beside the program and the two file lists that show it.
#include <string>

#include "core/model.h"

namespace velk {

// `progdir` + "surbs" (no trailing separator).
std::string surbFolder(const MainModel& model);
// `progdir` + "surbs" + separator + name.
std::string surbPath(const MainModel& model, const std::string& name);

// The box for a SURB file that another user may have made (see readOwnFile), naming `action`'s
// outcome ("Nothing was sent.").
std::string surbNotOwnText(const std::string& path, const std::string& reason,
                           const std::string& action);

// Lists the folder's *.srb files afresh, those of the user's own that hold anything: a file
// another user put into a shared folder would carry the replies to them, and an empty one is
// no reply block. A selected name still there stays selected.
void rereadList(FileListState& list);
// Re-reads both lists.
void rereadSurbLists(MainModel& model);

}  // namespace velk
