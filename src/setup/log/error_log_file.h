// ERROR.LOG read from disk in bounded memory, whatever its size (zel keeps
// appending to it for as long as the board runs): front to back in pieces, or
// from the end for its last entries.
#pragma once

#include <cstddef>
#include <functional>

#include "foundation/text/text.h"
#include "setup/log/error_log_entries.h"

namespace zel {

// Every entry of the log `path`, oldest first, given to `take` as it is read.
// Returns the number of stray lines. Throws RunError: the name codes, 53, 75
// (no file), 57.
std::size_t readEveryLoggedFailure(const Text& path,
                                   const std::function<void(const LoggedFailure&)>& take);

// The last `count` entries of the log `path`, read from its end until they are
// all there, with the stray lines after the last entry before them (every stray
// line when they are all the log holds). Throws as above.
ErrorLog readLastLoggedFailures(const Text& path, std::size_t count);

}  // namespace zel
