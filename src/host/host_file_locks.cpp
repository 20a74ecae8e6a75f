// What both forms of HostFile count alike: the locks each open file holds.
#include "host/host_file.h"

namespace zel {
namespace {

// Open files of the process with locks held; see fileLocksHeld.
int filesHoldingLocks = 0;

}  // namespace

void HostFile::countLocks(int change) {
  const bool held = locksHeld_ > 0;
  locksHeld_ += change;
  if (held != (locksHeld_ > 0)) filesHoldingLocks += held ? -1 : 1;
}

bool fileLocksHeld() { return filesHoldingLocks > 0; }

}  // namespace zel
