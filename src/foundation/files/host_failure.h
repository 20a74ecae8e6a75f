// The one place where a host failure becomes the RunError code a sysop reads.
#pragma once

#include <cstdint>
#include <string>

#include "host/host_error.h"

namespace zel {

// What the run was doing when the host refused; it decides the code of a failure
// that no row of the code table names exactly.
enum class FileAction {
  kOpenReader,  // a text file opened for reading
  kOpenOutput,  // a text file created or emptied for writing
  kOpenAppend,  // a text file opened for appending
  kOpenRecord,  // a record file opened
  kRead,        // reading an open file
  kWrite,       // writing an open file, or putting a finished file in place
  kLock,        // locking a range of an open file
  kDelete,      // deleting a file
};

// The code for a failure of `kind` met while doing `action` on `hostPath`. A
// missing entry is told apart by its directory: 76 when the directory is missing,
// else 53.
std::uint16_t codeForHostFailure(HostErrorKind kind, FileAction action,
                                 const std::string& hostPath);
// The same for the host's own error number `error`.
std::uint16_t codeForHostFailure(int error, FileAction action, const std::string& hostPath);

// Throws the RunError of codeForHostFailure.
[[noreturn]] void raiseHostFailure(int error, FileAction action, const std::string& hostPath);
[[noreturn]] void raiseHostFailure(HostErrorKind kind, FileAction action,
                                   const std::string& hostPath);

}  // namespace zel
