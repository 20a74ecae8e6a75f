#include <windows.h>

#include "host/process_start.h"

namespace zel {

// Files are handles of their own on Windows and never take the place of a closed
// standard stream, and no signal ends a process for a file-size limit. What does
// need saying: a drive without a medium (A:) fails the open as "not ready"
// rather than put up a dialog box that waits, with the BBS, for someone to
// click it.
bool prepareProcess() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  return true;
}

}  // namespace zel
