// The caller's name from the BBS's caller information file.
#pragma once

#include "bbsinput/dialect.h"
#include "foundation/text.h"

namespace zel {

// PCB: bytes 84-105 of PCBOARD.SYS (NUL bytes read as blanks). Every other dialect:
// the first line of the text file. Stores callerFile in currentFileName first.
// Throws RunError 53 for a missing file (both layouts; nothing is created), 62 for
// an empty text file, and the other open codes.
Text readCallerName(const Text& callerFile, Dialect dialect, Text& currentFileName);

}  // namespace zel
