/*
 * Looks up each expected failure's words by its Windows error code; a missing file and a missing
 * folder have separate codes here, so their texts can differ.
 */
#include <windows.h>

#include "core/widen.h"
#include "support/systemtext.h"

namespace velk::test {

std::string missingFileText() { return systemMessage(ERROR_FILE_NOT_FOUND); }
std::string missingFolderText() { return systemMessage(ERROR_PATH_NOT_FOUND); }
std::string notAProgramText() { return systemMessage(ERROR_BAD_EXE_FORMAT); }
std::string folderInTheWayText() { return systemMessage(ERROR_ACCESS_DENIED); }
std::string fileThereText() { return systemMessage(ERROR_FILE_EXISTS); }
std::string invalidNameText() { return systemMessage(ERROR_INVALID_NAME); }

}  // namespace velk::test
