#include "foundation/host_failure.h"

#include <cerrno>

#include "foundation/run_error.h"
#include "host/host_file.h"

namespace zel {
namespace {

bool directoryExists(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of('/');
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : hostPath.substr(0, slash));
  return pathKind(directory) == PathKind::kDirectory;
}

// True for the four openings only; reading, writing, locking and deleting work on something that
// exists already.
bool opens(FileAction action) {
  return action == FileAction::kOpenReader || action == FileAction::kOpenOutput ||
         action == FileAction::kOpenAppend || action == FileAction::kOpenRecord;
}

// A failure that no row of the code table names.
std::uint16_t otherwise(FileAction action) {
  switch (action) {
    case FileAction::kOpenReader:
      return errc::kFileNotFound;
    case FileAction::kOpenOutput:
      return errc::kTooManyFiles;
    case FileAction::kOpenAppend:
      return errc::kPathFileAccessError;
    case FileAction::kOpenRecord:
      return errc::kPathFileAccessError;
    case FileAction::kRead:
      return errc::kDeviceIoError;
    case FileAction::kWrite:
      return errc::kDeviceIoError;
    case FileAction::kLock:
      return errc::kPermissionDenied;
    case FileAction::kDelete:
      return errc::kFileNotFound;
  }
  // Reached only by a value outside the enumeration; each named action has returned above.
  return errc::kDeviceIoError;
}

}  // namespace

std::uint16_t codeForHostFailure(int error, FileAction action, const std::string& hostPath) {
  switch (error) {
    case ENOENT:
      // The host says the same for a missing file and a missing directory.
      if (!directoryExists(hostPath)) return errc::kPathNotFound;
      if (action == FileAction::kOpenOutput || action == FileAction::kOpenAppend) {
        return errc::kPathNotFound;  // a link to a place that does not exist
      }
      return errc::kFileNotFound;
    case ENOTDIR:
    case ELOOP:
      return errc::kPathNotFound;
    case ENAMETOOLONG:
      return errc::kBadFileName;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBADF:
      return errc::kPathFileAccessError;
    case ETXTBSY:
    case EBUSY:
      // A file in use is one the file system refuses to delete.
      if (action == FileAction::kDelete) return errc::kPathFileAccessError;
      return errc::kPermissionDenied;
    case EROFS:  // a write-protected medium
    case EAGAIN:
    case EDEADLK:
      return errc::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      // Opening stores no data: what is full is the directory.
      return opens(action) ? errc::kTooManyFiles : errc::kDiskFull;
    case EFBIG:
      return errc::kDiskFull;
    case EMFILE:
    case ENFILE:
      return errc::kTooManyFiles;
    case EIO:
      return errc::kDeviceIoError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return errc::kDiskNotReady;
    case EMEDIUMTYPE:
      return errc::kDiskMediaError;
    case ENOMEM:
      return errc::kOutOfMemory;
    default:
      return otherwise(action);
  }
}

// Control does not come back, so a caller lets go of what it holds first, as LockedLineFile closes
// the file after a failed lock.
void raiseHostFailure(int error, FileAction action, const std::string& hostPath) {
  throw RunError(codeForHostFailure(error, action, hostPath));
}

}  // namespace zel
