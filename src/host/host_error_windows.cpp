/*
 * Sorts Windows system error codes into the same kinds the POSIX form yields for errno, so callers
 * need not know which host they run on. It is one stateless switch over the number passed in, and
 * GetLastError is not consulted here. Codes not listed become kOther.
 */
#include <windows.h>

#include "host/host_error.h"

namespace zel {

HostErrorKind hostErrorKind(int error) {
  // System codes are unsigned. A negative number turns into a very large one, -1 into 4294967295,
  // and falls to the default.
  switch (static_cast<DWORD>(error)) {
    case ERROR_SUCCESS:
      return HostErrorKind::kNone;
    case ERROR_FILE_NOT_FOUND:
      return HostErrorKind::kNoEntry;
    // Windows tells a missing directory on the way from a missing last name, which ENOENT does
    // not.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return HostErrorKind::kPathNotFound;
    case ERROR_INVALID_NAME:
    // workingDirectory returns this code itself when the working directory has no drive letter.
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return HostErrorKind::kBadName;
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_ACCESS:
    case ERROR_CURRENT_DIRECTORY:
      return HostErrorKind::kAccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
    case ERROR_USER_MAPPED_FILE:
      return HostErrorKind::kInUse;
    case ERROR_LOCK_VIOLATION:
    case ERROR_LOCK_FAILED:
    case ERROR_DRIVE_LOCKED:
      return HostErrorKind::kHeldByAnother;
    case ERROR_WRITE_PROTECT:
      return HostErrorKind::kWriteProtected;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return HostErrorKind::kNoSpace;
    case ERROR_FILE_TOO_LARGE:
      return HostErrorKind::kFileTooLarge;
    case ERROR_TOO_MANY_OPEN_FILES:
      return HostErrorKind::kNoFreeHandle;
    case ERROR_CANNOT_MAKE:
      return HostErrorKind::kDirectoryFull;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_BAD_LENGTH:
      return HostErrorKind::kDeviceFailure;
    // Kept apart from the other device failures, where the POSIX form has only EIO for both.
    case ERROR_WRITE_FAULT:
      return HostErrorKind::kWriteFault;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
    case ERROR_DEV_NOT_EXIST:
    // A server or share that cannot be reached counts as a drive that does not answer.
    case ERROR_BAD_NETPATH:
    case ERROR_NETNAME_DELETED:
      return HostErrorKind::kNotReady;
    case ERROR_UNRECOGNIZED_MEDIA:
    case ERROR_WRONG_DISK:
    case ERROR_NOT_DOS_DISK:
      return HostErrorKind::kUnrecognisedMedium;
    case ERROR_INVALID_DRIVE:
      return HostErrorKind::kInvalidDrive;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return HostErrorKind::kOutOfMemory;
    default:
      return HostErrorKind::kOther;
  }
}

}  // namespace zel
