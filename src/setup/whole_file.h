// Reading one of zel-setup's own input files (a doors list, a menu to preview) in
// one piece. ZEL's files go through the record and text files instead.
#pragma once

#include <cstddef>

#include "foundation/text/text.h"

namespace zel {

// The whole file named `path` (a DOS or host name, checked as every name is).
// Throws RunError: the name codes, 53 (missing), 76 (missing directory), 75
// (access refused), 57 (read failure); refuses a directory and a file larger
// than `largest` bytes.
Text readWholeFile(const Text& path, std::size_t largest);

// The host path a name stands for, for messages and for host checks, written as
// the host's users write it ("\" between the components on Windows). Throws the
// name codes.
std::string hostPathOf(const Text& name);

// The directory of a host path ("." for a bare name, "/" for one at the root).
std::string directoryOf(const std::string& hostPath);

}  // namespace zel
