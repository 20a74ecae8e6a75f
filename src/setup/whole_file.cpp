/*
 * Turns file names into host paths and reads a whole file into memory. readWholeFile resolves its
 * name through hostPathOf, then checks kind and size before it takes any memory for the contents.
 */
#include "setup/whole_file.h"

#include <cstdint>

#include "foundation/files/file_name.h"
#include "foundation/files/host_failure.h"
#include "foundation/run_error.h"
#include "host/host_file.h"
#include "setup/setup_failure.h"

namespace zel {

std::string hostPathOf(const Text& name) {
  FileName resolved = resolveFileName(name);
  matchOnHost(resolved);
  return inHostSeparators(resolved.hostPath);
}

std::string directoryOf(const std::string& hostPath) {
  // "/zel/doors.txt" gives "/zel"; a separator at the very start is itself the directory, since
  // cutting there would leave nothing.
  const std::size_t slash = hostPath.find_last_of(hostPathSeparators());
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

Text readWholeFile(const Text& path, std::size_t largest) {
  return workingOnFile(path, [&] {
    const std::string hostPath = hostPathOf(path);
    // A directory opens for reading on the host, and then fails every read.
    if (pathKind(hostPath) == PathKind::kDirectory)
      refuse(hostPath + " is a directory; give the file in it");
    HostFile file;
    if (const int error =
            file.open(hostPath, HostFile::Access::kRead, HostFile::Creation::kExisting))
      raiseHostFailure(error, FileAction::kOpenReader, hostPath);
    std::uint64_t size = 0;
    if (const int error = file.size(size)) raiseHostFailure(error, FileAction::kRead, hostPath);
    // Tested before the buffer is made, so an oversized file costs no memory.
    if (size > largest)
      refuse(hostPath + " has " + std::to_string(size) + " bytes, more than the " +
             std::to_string(largest) + " such a file can have; is it the right file?");
    Text bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    if (const int error = file.readAt(0, bytes.data(), bytes.size(), done))
      raiseHostFailure(error, FileAction::kRead, hostPath);
    // If the file shrank after its size was taken, fewer bytes arrive; this drops the zero bytes
    // left at the end.
    bytes.resize(done);
    file.close();
    return bytes;
  });
}

}  // namespace zel
