#pragma once
// The surbs folder beside the program and the two file lists that show it.
#include <string>

#include "core/model.h"

namespace velk {

// `progdir` + "surbs" (no trailing separator).
std::string surbFolder(const MainModel& model);
// `progdir` + "surbs" + separator + name.
std::string surbPath(const MainModel& model, const std::string& name);

// Lists the folder's *.srb files afresh; a selected name still there stays selected.
void rereadList(FileListState& list);
// Re-reads both lists.
void rereadSurbLists(MainModel& model);

}  // namespace velk
