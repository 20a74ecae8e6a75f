#include "foundation/run_error.h"

namespace zel {

Text standardMessage(std::uint16_t code) {
  // One line a code: the table reads as the list of messages it is.
  // clang-format off
  switch (code) {
    case errc::kIllegalFunctionCall: return "Illegal function call";
    case errc::kOverflow: return "Overflow";
    case errc::kOutOfMemory: return "Out of memory";
    case errc::kTypeMismatch: return "Type mismatch";
    case errc::kOutOfStringSpace: return "Out of string space";
    case errc::kDeviceFault: return "Device fault";
    case errc::kBadFileNameOrNumber: return "Bad file name or number";
    case errc::kFileNotFound: return "File not found";
    case errc::kFileAlreadyOpen: return "File already open";
    case errc::kDeviceIoError: return "Device I/O error";
    case errc::kBadRecordLength: return "Bad record length";
    case errc::kDiskFull: return "Disk full";
    case errc::kInputPastEndOfFile: return "Input past end of file";
    case errc::kBadRecordNumber: return "Bad record number";
    case errc::kBadFileName: return "Bad file name";
    case errc::kTooManyFiles: return "Too many files";
    case errc::kDeviceUnavailable: return "Device unavailable";
    case errc::kPermissionDenied: return "Permission denied";
    case errc::kDiskNotReady: return "Disk not ready";
    case errc::kDiskMediaError: return "Disk-media error";
    case errc::kPathFileAccessError: return "Path/File access error";
    case errc::kPathNotFound: return "Path not found";
    default: return "Unprintable error";
  }
  // clang-format on
}

}  // namespace zel
