#pragma once
// The Options menu's plain check marks: each click turns its mark over and does nothing else.
#include "core/model.h"

namespace velk {

inline void toggle(bool& mark) { mark = !mark; }

inline void mnuqwipeClick(MainModel& m) { toggle(m.mnuqwipe); }
inline void mnuakillsentClick(MainModel& m) { toggle(m.mnuakillsent); }
inline void mnunoremindClick(MainModel& m) { toggle(m.mnunoremind); }
inline void mnuupdatestartupClick(MainModel& m) { toggle(m.mnuupdatestartup); }

}  // namespace velk
