#include "foundation/files/file_operations.h"

#include "foundation/files/file_name.h"
#include "foundation/files/host_failure.h"
#include "foundation/files/open_file_registry.h"
#include "foundation/run_error.h"
#include "host/host_file.h"

namespace zel {

void deleteFile(const Text& path, const WrittenNames& written) {
  workingOnFile(path, [&] {
    FileName name = resolveFileName(path, written);
    // A file open in the run would go on being used with no name: refuse it.
    checkSharing(name.comparisonKey, OpenKind::kWriter);
    PathKind kind = pathKind(name.hostPath);
    if (kind == PathKind::kMissing && matchOnHost(name)) kind = pathKind(name.hostPath);
    // Directories and devices are not files to delete.
    if (kind != PathKind::kRegularFile) throw RunError(errc::kFileNotFound);
    // The host would remove a read-only file from a writable directory; a file the
    // run may not write is read-only to it, and stays.
    int error = checkWritable(name.hostPath);
    if (error == 0) error = unlinkPath(name.hostPath);
    if (error != 0) raiseHostFailure(error, FileAction::kDelete, name.hostPath);
  });
}

}  // namespace zel
