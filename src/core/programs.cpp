/*
 * Joins the caller's fragments, as given, into the two-paragraph text of a box.
 */
#include "core/programs.h"

namespace velk {

std::string missingProgramText(const std::string& program, const std::string& where,
                               const std::string& comesWith) {
    // `comesWith` continues "It comes ", so it starts in mid-sentence and brings no full stop.
    return program + " was not found in " + where + ", so nothing was started.\r\n\r\nIt comes " +
           comesWith + ".";
}

}  // namespace velk
