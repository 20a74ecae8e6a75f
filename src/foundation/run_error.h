// RunError: the one failure type of a run. Raised where a failure is found,
// caught only by the driver's error handler.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>

#include "foundation/text/text.h"

namespace zel {

// Error codes raised by the foundations. The numbers are what ERROR.LOG records,
// so they never change. Each has its row in kErrorCodes below.
namespace errc {
inline constexpr std::uint16_t kIllegalFunctionCall = 5;
inline constexpr std::uint16_t kOverflow = 6;
inline constexpr std::uint16_t kOutOfMemory = 7;
inline constexpr std::uint16_t kTypeMismatch = 13;
inline constexpr std::uint16_t kOutOfStringSpace = 14;
inline constexpr std::uint16_t kDeviceFault = 25;
inline constexpr std::uint16_t kBadFileNameOrNumber = 52;
inline constexpr std::uint16_t kFileNotFound = 53;
inline constexpr std::uint16_t kFileAlreadyOpen = 55;
inline constexpr std::uint16_t kDeviceIoError = 57;
inline constexpr std::uint16_t kBadRecordLength = 59;
inline constexpr std::uint16_t kDiskFull = 61;
inline constexpr std::uint16_t kInputPastEndOfFile = 62;
inline constexpr std::uint16_t kBadRecordNumber = 63;
inline constexpr std::uint16_t kBadFileName = 64;
inline constexpr std::uint16_t kTooManyFiles = 67;
inline constexpr std::uint16_t kDeviceUnavailable = 68;
inline constexpr std::uint16_t kPermissionDenied = 70;
inline constexpr std::uint16_t kDiskNotReady = 71;
inline constexpr std::uint16_t kDiskMediaError = 72;
inline constexpr std::uint16_t kPathFileAccessError = 75;
inline constexpr std::uint16_t kPathNotFound = 76;
}  // namespace errc

// Where a handler message names the failure's file.
inline constexpr std::string_view kFileNameMark = "{}";

// One row a code, in the order of the codes: what the run says of it. zel-setup's
// wording of each (setup/failure_texts.cpp) is keyed by the code and follows
// this table row for row.
struct ErrorCodeRow {
  std::uint16_t code;
  std::string_view standardMessage;  // the standard wording
  std::string_view handlerMessage;   // the error handler's own (kFileNameMark: the file);
                                     // empty: it has no words for the code
};

// One line a code: the table reads as the list of messages it is.
// clang-format off
inline constexpr ErrorCodeRow kErrorCodes[] = {
    {errc::kIllegalFunctionCall, "Illegal function call", ""},
    {errc::kOverflow, "Overflow", ""},
    {errc::kOutOfMemory, "Out of memory", ""},
    {errc::kTypeMismatch, "Type mismatch", ""},
    {errc::kOutOfStringSpace, "Out of string space", ""},
    {errc::kDeviceFault, "Device fault", ""},
    {errc::kBadFileNameOrNumber, "Bad file name or number", "Bad FileName or Number"},
    {errc::kFileNotFound, "File not found", "File {} not found"},
    {errc::kFileAlreadyOpen, "File already open", ""},
    {errc::kDeviceIoError, "Device I/O error", ""},
    {errc::kBadRecordLength, "Bad record length", ""},
    {errc::kDiskFull, "Disk full", "Disk Full"},
    {errc::kInputPastEndOfFile, "Input past end of file", ""},
    {errc::kBadRecordNumber, "Bad record number", ""},
    {errc::kBadFileName, "Bad file name", "Bad file name specified"},
    {errc::kTooManyFiles, "Too many files", ""},
    {errc::kDeviceUnavailable, "Device unavailable", ""},
    {errc::kPermissionDenied, "Permission denied", "Permission Denied"},
    {errc::kDiskNotReady, "Disk not ready", "Disk Not Ready"},
    {errc::kDiskMediaError, "Disk-media error", "Disk Media Error"},
    {errc::kPathFileAccessError, "Path/File access error", "Path/File Access Error"},
    {errc::kPathNotFound, "Path not found", "Path Not Found"},
};
// clang-format on

// The row of `code`, or nullptr for a code zel never raises.
const ErrorCodeRow* errorCodeRow(std::uint16_t code);

class RunError : public std::exception {
 public:
  // `where` is the place of the failing check, kept for the report of a failure
  // that the error handler itself cannot handle.
  // (__builtin_LINE rather than std::source_location, which not every compiler's
  // library here provides.)
  explicit RunError(std::uint16_t errorCode, std::uint_least32_t where = __builtin_LINE()) noexcept
      : code(errorCode), line(where) {}
  const char* what() const noexcept override { return "ZEL run error"; }

  std::uint16_t code;
  std::uint_least32_t line;
  // The file the failure concerns, as the run names it; empty for a failure
  // before any file, or of none.
  Text fileName;
  // The setting that named the file, for a display file that may not be written
  // there (menu/display_targets.h); empty for every other failure.
  Text setting;
};

// Runs `work` on the file `fileName` and returns what it returns. A RunError from
// it that names no file yet is given this one: a failure concerns the innermost
// file being worked on.
template <typename Work>
decltype(auto) workingOnFile(const Text& fileName, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (RunError& failure) {
    if (failure.fileName.empty()) failure.fileName = fileName;
    throw;
  }
}

// The standard wording of a code ("File not found", "Overflow", ...), or
// "Unprintable error" for a code that has none.
Text standardMessage(std::uint16_t code);

// The error handler's own wording of a code ("Disk Full", "File X not found" with
// `fileName` for X, ...), or the empty text for a code it has no words for.
Text handlerMessage(std::uint16_t code, const Text& fileName);

}  // namespace zel
