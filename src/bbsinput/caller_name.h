// The caller's name from the BBS's drop file, in the layout chosen for the run
// (caller_layout.h).
#pragma once

#include "bbsinput/caller_layout.h"
#include "foundation/files/written_names.h"
#include "foundation/text/text.h"

namespace zel {

// The name as the layout gives it, of any length (the usage update cuts or pads it
// to 22). PCBOARD.SYS: the 22 bytes at offset 84, NUL read as blank. FIRSTLINE:
// line 1, ended by a carriage return only. The other layouts: lines ended by CR LF,
// CR or LF alone. No text file is read past its first 64 KiB, where its data
// ends for the layout. Reads the file only: nothing is created or written. Throws
// RunError 53 for a missing file, 62 for a text file with fewer lines than the
// layout needs, and the other open codes, each naming callerFile. `written`: the
// command line's names, when it named the file.
Text readCallerName(const Text& callerFile, const CallerFileLayout& layout,
                    const WrittenNames& written = {});

// The name as above and the node the drop file states: DOOR.SYS line 4,
// DOOR32.SYS line 11, the digit of a DORINFOn.DEF name; in decimal without
// leading zeros, and empty for the other layouts and for a line that holds no
// node number of up to five digits. A file too short to hold the node line
// states none; only the name's line is required. Throws as readCallerName.
struct CallerDetails {
  Text name;
  Text node;
};
CallerDetails readCallerDetails(const Text& callerFile, const CallerFileLayout& layout,
                                const WrittenNames& written = {});

}  // namespace zel
