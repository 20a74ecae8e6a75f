/*
 * Sorts errno values into kinds with a single switch that keeps no state. It never reads errno
 * itself, so the caller passes the number it saved from the failed call.
 */
#include "host/host_error.h"

#include <cerrno>

namespace zel {

HostErrorKind hostErrorKind(int error) {
  switch (error) {
    case 0:
      return HostErrorKind::kNone;
    case ENOENT:
      return HostErrorKind::kNoEntry;
    case ENOTDIR:
    case ELOOP:
      return HostErrorKind::kPathNotFound;
    case ENAMETOOLONG:
      return HostErrorKind::kBadName;
    // HostFile::open also returns EACCES for a FIFO or a device, so those refusals arrive here
    // too.
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBADF:
      return HostErrorKind::kAccessDenied;
    case ETXTBSY:
    case EBUSY:
      return HostErrorKind::kInUse;
    case EAGAIN:
    case EDEADLK:
      return HostErrorKind::kHeldByAnother;
    case EROFS:
      return HostErrorKind::kWriteProtected;
    case ENOSPC:
    case EDQUOT:
      return HostErrorKind::kNoSpace;
    case EFBIG:
      return HostErrorKind::kFileTooLarge;
    case EMFILE:
    case ENFILE:
      return HostErrorKind::kNoFreeHandle;
    case EIO:
      return HostErrorKind::kDeviceFailure;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return HostErrorKind::kNotReady;
    case EMEDIUMTYPE:
      return HostErrorKind::kUnrecognisedMedium;
    case ENOMEM:
      return HostErrorKind::kOutOfMemory;
    // EOVERFLOW, which readAt and lock return for offsets beyond off_t, ends here, as does an
    // ESTALE that outlasted its retries.
    default:
      return HostErrorKind::kOther;
  }
}

}  // namespace zel
