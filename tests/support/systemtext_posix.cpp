/*
 * Answers each expected failure with strerror's text for one errno value; a missing file and a
 * missing folder share ENOENT, so their words are the same.
 */
#include <cerrno>
#include <cstring>

#include "support/systemtext.h"

namespace velk::test {

std::string missingFileText() { return std::strerror(ENOENT); }
std::string missingFolderText() { return std::strerror(ENOENT); }
std::string notAProgramText() { return std::strerror(EACCES); }
std::string folderInTheWayText() { return std::strerror(EISDIR); }
std::string fileThereText() { return std::strerror(EEXIST); }
std::string invalidNameText() { return std::strerror(EINVAL); }

}  // namespace velk::test
