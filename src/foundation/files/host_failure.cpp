/*
 * Turns a failure reported by the host into a run error code, and throws it on request. An error
 * number is first sorted into a kind; the kind then picks the code, with the action deciding where
 * one kind means different things. Kinds without a row of their own fall through to a default for
 * each action. Nothing is stored between calls, but a missing entry makes the code look at the
 * file system again.
 */
#include "foundation/files/host_failure.h"

#include "foundation/run_error.h"
#include "host/host_file.h"

namespace zel {
namespace {

// Looks at the host as it is now, after the failure, so a directory made or removed in between
// changes the answer.
bool directoryExists(const std::string& hostPath) {
  // With "/" as separator, "a/b.dat" gives "a", a bare "b.dat" gives ".", and "/b.dat" gives "/";
  // cutting the last at position 0 would leave an empty path.
  const std::size_t slash = hostPath.find_last_of(hostPathSeparators());
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : hostPath.substr(0, slash));
  return pathKind(directory) == PathKind::kDirectory;
}

bool opens(FileAction action) {
  return action == FileAction::kOpenReader || action == FileAction::kOpenOutput ||
         action == FileAction::kOpenAppend || action == FileAction::kOpenRecord;
}

// A failure that no row of the code table names.
std::uint16_t otherwise(FileAction action) {
  // No default label, so a compiler that checks enum switches can point out a newly added action;
  // the return after the switch serves only values outside the enumeration.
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
  return errc::kDeviceIoError;
}

}  // namespace

std::uint16_t codeForHostFailure(HostErrorKind kind, FileAction action,
                                 const std::string& hostPath) {
  switch (kind) {
    case HostErrorKind::kNoEntry:
      // Some hosts say the same for a missing file and a missing directory.
      if (!directoryExists(hostPath)) return errc::kPathNotFound;
      // The directory is there, yet an opening that creates files still found no entry, so the
      // name itself leads elsewhere. Other actions report the plain missing file.
      if (action == FileAction::kOpenOutput || action == FileAction::kOpenAppend) {
        return errc::kPathNotFound;  // a link to a place that does not exist
      }
      return errc::kFileNotFound;
    // The host has already told the two cases apart, so the directory is not looked up.
    case HostErrorKind::kPathNotFound:
      return errc::kPathNotFound;
    case HostErrorKind::kBadName:
      return errc::kBadFileName;
    case HostErrorKind::kAccessDenied:
      return errc::kPathFileAccessError;
    case HostErrorKind::kInUse:
      // A file in use is one the file system refuses to delete.
      if (action == FileAction::kDelete) return errc::kPathFileAccessError;
      return errc::kPermissionDenied;
    case HostErrorKind::kHeldByAnother:
    case HostErrorKind::kWriteProtected:
      return errc::kPermissionDenied;
    case HostErrorKind::kNoSpace:
      // Opening stores no data: what is full is the directory.
      return opens(action) ? errc::kTooManyFiles : errc::kDiskFull;
    case HostErrorKind::kFileTooLarge:
      return errc::kDiskFull;
    case HostErrorKind::kNoFreeHandle:
    case HostErrorKind::kDirectoryFull:
      return errc::kTooManyFiles;
    case HostErrorKind::kDeviceFailure:
      return errc::kDeviceIoError;
    case HostErrorKind::kWriteFault:
      return errc::kDeviceFault;
    case HostErrorKind::kNotReady:
      return errc::kDiskNotReady;
    case HostErrorKind::kUnrecognisedMedium:
      return errc::kDiskMediaError;
    case HostErrorKind::kInvalidDrive:
      return errc::kDeviceUnavailable;
    case HostErrorKind::kOutOfMemory:
      return errc::kOutOfMemory;
    // Even the kind for no failure ends in an error code, so callers must test for success before
    // they come here.
    case HostErrorKind::kNone:
    case HostErrorKind::kOther:
      break;
  }
  return otherwise(action);
}

std::uint16_t codeForHostFailure(int error, FileAction action, const std::string& hostPath) {
  return codeForHostFailure(hostErrorKind(error), action, hostPath);
}

// Throws whatever `error` holds, 0 included; callers check it first.
void raiseHostFailure(int error, FileAction action, const std::string& hostPath) {
  throw RunError(codeForHostFailure(error, action, hostPath));
}

// For failures found without a host error number: LockedLineFile passes kInUse when its open
// attempts run out, which becomes kPermissionDenied.
void raiseHostFailure(HostErrorKind kind, FileAction action, const std::string& hostPath) {
  throw RunError(codeForHostFailure(kind, action, hostPath));
}

}  // namespace zel
