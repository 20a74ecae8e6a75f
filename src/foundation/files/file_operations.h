// Whole-file operations and the run's registry of open files.
#pragma once

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"

namespace zel {

// Removes one ordinary file. Throws RunError 52/64/68 (name; "*" and "?" are not
// wildcards but bad names), 55 (the file is open in the run), 53 (no such file or
// directory), 75 (the file system refuses, e.g. a file the run may not write).
void deleteFile(const Text& path, const WrittenNames& written = {});

// Closes every file still open in the run, writing out buffered output. The end
// of a run calls it; failures are ignored, since the run is over.
void closeAllOpenFiles() noexcept;

}  // namespace zel
