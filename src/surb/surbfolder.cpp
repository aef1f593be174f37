/*
 * Builds paths in the surbs folder and refreshes the lists that show it. A refresh carries the
 * selection over by name, because indexes shift as files come and go.
 */
#include "surb/surbfolder.h"

#include <algorithm>

#include "core/files.h"
#include "core/platform.h"

namespace velk {

std::string surbFolder(const MainModel& model) { return model.progdir + "surbs"; }

std::string surbPath(const MainModel& model, const std::string& name) {
    return inFolder(surbFolder(model), name);
}

std::string surbNotOwnText(const std::string& path, const std::string& reason,
                           const std::string& action) {
    return "The SURB file " + path +
           " is not your own: another user may have put it there, and replies through it would "
           "reach them.\r\n\r\n" +
           reason + "\r\n\r\n" + action;
}

void rereadList(FileListState& list) {
    // Must be taken before names is replaced, while the selection still matches the old list.
    const std::string kept = list.selectedName();
    // Only the "*.srb" pattern is ever used; its fixed suffix is what matters.
    const std::string suffix =
        list.pattern.size() > 1 && list.pattern[0] == '*' ? list.pattern.substr(1) : list.pattern;
    list.names =
        list.folder.empty() ? std::vector<std::string>{} : listOwnFiles(list.folder, suffix);
    auto it = std::find(list.names.begin(), list.names.end(), kept);
    // With "b.srb" selected at 1, losing "a.srb" before it gives 0; losing "b.srb" itself gives
    // -1.
    list.selected =
        kept.empty() || it == list.names.end() ? -1 : static_cast<int>(it - list.names.begin());
}

// The model's replysurb and incsurb stay as they were, even when their file has left the lists.
void rereadSurbLists(MainModel& model) {
    rereadList(model.surbfile);
    rereadList(model.includefile);
}

}  // namespace velk
