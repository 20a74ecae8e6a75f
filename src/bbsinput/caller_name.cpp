#include "bbsinput/caller_name.h"

#include <algorithm>

#include "foundation/record_file.h"
#include "foundation/text_line_reader.h"
#include "foundation/text_parts.h"

namespace zel {
namespace {

// PCBOARD.SYS as read here: one 144-byte record, the caller's name at positions
// 85-106 (byte offsets 84-105); the other bytes are not interpreted.
constexpr std::int32_t kPcbRecordLength = 144;
constexpr int kPcbNamePosition = 85;
constexpr int kPcbNameWidth = 22;

Text pcbCallerName(const Text& callerFile) {
  RecordFile file;
  // The BBS's file, only ever read. A missing one means the BBS is misconfigured;
  // creating one would hide that.
  file.openForReading(callerFile, kPcbRecordLength);
  const Text record = file.readRecord(1);
  file.close();
  Text name = middlePart(record, kPcbNamePosition, kPcbNameWidth);
  // A short file reads as NUL bytes past its end; they are no part of a name.
  std::replace(name.begin(), name.end(), '\0', ' ');
  return name;
}

Text textCallerName(const Text& callerFile) {
  TextLineReader reader;
  reader.open(callerFile);
  const Text name = reader.readLine();
  reader.close();
  return name;
}

}  // namespace

Text readCallerName(const Text& callerFile, Dialect dialect, Text& currentFileName) {
  currentFileName = callerFile;
  return dialect == Dialect::kPcb ? pcbCallerName(callerFile) : textCallerName(callerFile);
}

}  // namespace zel
