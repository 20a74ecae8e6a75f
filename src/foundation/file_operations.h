// Whole-file operations and the run's registry of open files.
#pragma once

#include "foundation/text.h"

namespace zel {

// Removes one ordinary file. Throws RunError 64/68 (name), 53 (no such file or
// directory), 75 (the file system refuses, e.g. a read-only file).
void deleteFile(const Text& path);

// Closes every file still open in the run, writing out buffered output. The end
// of a run calls it; failures are ignored, since the run is over.
void closeAllOpenFiles() noexcept;

}  // namespace zel
