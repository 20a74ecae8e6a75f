// Why the host refused, in terms every host has. The host calls return the host's
// own error number (errno on POSIX hosts, the system error code on Windows; 0 for
// success); hostErrorKind says what it means, and foundation/host_failure alone
// turns a kind into the code a sysop reads.
#pragma once

namespace zel {

enum class HostErrorKind {
  kNone,
  kNoEntry,         // no such entry; the host may not say whether its directory exists
  kPathNotFound,    // a directory on the path is missing or is not a directory
  kBadName,         // the host cannot take the name
  kAccessDenied,    // refused by permissions or attributes, or not a file to use so
  kInUse,           // the file is in use in a way that forbids this
  kHeldByAnother,   // another process holds the file or the range in a conflicting way
  kWriteProtected,  // the medium is read-only
  kNoSpace,         // the disk (or the sysop's quota) is full
  kFileTooLarge,    // the file may not grow that far
  kNoFreeHandle,    // no file handle is free
  kDirectoryFull,   // the directory takes no new entry
  kDeviceFailure,   // the device reports a read, seek or general failure
  kWriteFault,      // the device reports a write fault
  kNotReady,        // the drive holds no medium or does not answer
  kUnrecognisedMedium,
  kInvalidDrive,
  kOutOfMemory,
  kOther,
};

HostErrorKind hostErrorKind(int error);

}  // namespace zel
