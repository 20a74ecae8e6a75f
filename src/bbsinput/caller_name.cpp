#include "bbsinput/caller_name.h"

#include <algorithm>
#include <cstdint>

#include "foundation/files/record_file.h"
#include "foundation/files/text_line_reader.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"

namespace zel {
namespace {

// PCBOARD.SYS as read here: one 144-byte record, the caller's name at positions
// 85-106 (byte offsets 84-105); the other bytes are not interpreted.
constexpr std::int32_t kPcbRecordLength = 144;
constexpr int kPcbNamePosition = 85;
constexpr int kPcbNameWidth = 22;

// The name lines of the line-based drop files, counted from 1.
constexpr int kDoorSysFullName = 10;
constexpr int kDoorSysAlias = 36;  // only in the 52-line form
constexpr int kDoor32SysRealName = 6;
constexpr int kDoor32SysHandle = 7;
constexpr int kDorinfoFirstName = 7;
constexpr int kDorinfoLastName = 8;
constexpr int kChainTxtAlias = 2;
constexpr int kChainTxtRealName = 3;
// The node lines.
constexpr int kDoorSysNode = 4;
constexpr int kDoor32SysNode = 11;
constexpr std::size_t kMostNodeDigits = 5;

// A drop file's name line lies in its first few hundred bytes; no more than this
// is ever read, however large the file or long its lines (the name is cut to 22
// characters anyway), so a damaged or hostile file costs a run no time or memory.
constexpr std::uint64_t kMostBytesRead = 64 * 1024;

Text pcbCallerName(const Text& callerFile, const WrittenNames& written) {
  RecordFile file;
  // The BBS's file, only ever read. A missing one means the BBS is misconfigured;
  // creating one would hide that.
  file.openForReading(callerFile, kPcbRecordLength, written);
  const Text record = file.readRecord(1);
  file.close();
  Text name = middlePart(record, kPcbNamePosition, kPcbNameWidth);
  // A short file reads as NUL bytes past its end; they are no part of a name.
  std::replace(name.begin(), name.end(), '\0', ' ');
  return name;
}

// A drop file's lines from line 1 up to the one asked for.
class DropFileLines {
 public:
  DropFileLines(const Text& path, LineEnds lineEnds, const WrittenNames& written) {
    reader_.open(path, lineEnds, kMostBytesRead, written);
  }

  // Line `number`, at or after the last one taken. Throws RunError 62 when the
  // file ends before it.
  Text line(int number) {
    while (taken_ < number - 1) skip();
    ++taken_;
    return reader_.readLine();
  }
  // True when the file holds line `number` (after the last one taken).
  bool has(int number) {
    while (taken_ < number - 1 && !reader_.atEndOfData()) skip();
    return taken_ == number - 1 && !reader_.atEndOfData();
  }

 private:
  void skip() {
    static_cast<void>(reader_.readLine());
    ++taken_;
  }

  TextLineReader reader_;
  int taken_ = 0;
};

// A node line's number, or empty when it holds none.
Text nodeNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.size() > kMostNodeDigits || text.find_first_not_of("0123456789") != Text::npos)
    return {};
  const std::size_t significant = text.find_first_not_of('0');
  return Text(significant == std::string_view::npos ? "0" : text.substr(significant));
}

// The node of DORINFOn.DEF: the one digit between "DORINFO" and ".DEF".
Text dorinfoNode(const Text& callerFile) {
  constexpr std::size_t kDigitAt = 7;  // after "DORINFO"
  const std::size_t slash = callerFile.find_last_of("\\/:");
  const std::string_view name =
      std::string_view(callerFile).substr(slash == Text::npos ? 0 : slash + 1);
  if (name.size() <= kDigitAt || name[kDigitAt] < '0' || name[kDigitAt] > '9' ||
      name.substr(kDigitAt + 1, 1) != ".")
    return {};
  return nodeNumber(name.substr(kDigitAt, 1));
}

Text doorSysName(DropFileLines& lines, NameChoice choice, Text& node) {
  node = nodeNumber(lines.line(kDoorSysNode));
  Text fullName = lines.line(kDoorSysFullName);
  if (choice != NameChoice::kAlias || !lines.has(kDoorSysAlias)) return fullName;
  const Text alias = lines.line(kDoorSysAlias);
  return alias.empty() ? fullName : alias;
}

Text dorinfoName(DropFileLines& lines) {
  Text first = lines.line(kDorinfoFirstName);
  Text last = lines.line(kDorinfoLastName);
  if (first.empty()) return last;
  if (last.empty()) return first;
  return first + " " + last;
}

Text lineCallerName(const Text& callerFile, const CallerFileLayout& layout,
                    const WrittenNames& written, Text& node) {
  // Only the first-line file keeps the old rule that a line feed alone is part
  // of a line; the other drop files come from boards that end lines in LF.
  DropFileLines lines(
      callerFile,
      layout.layout == CallerLayout::kFirstLine ? LineEnds::kCarriageReturn : LineEnds::kAnyBreak,
      written);
  const bool real = layout.choice == NameChoice::kReal;
  switch (layout.layout) {
    case CallerLayout::kDoorSys:
      return doorSysName(lines, layout.choice, node);
    case CallerLayout::kDoor32Sys: {
      Text name = lines.line(real ? kDoor32SysRealName : kDoor32SysHandle);
      if (lines.has(kDoor32SysNode)) node = nodeNumber(lines.line(kDoor32SysNode));
      return name;
    }
    case CallerLayout::kDorinfo:
      node = dorinfoNode(callerFile);
      return dorinfoName(lines);
    case CallerLayout::kChainTxt:
      return lines.line(real ? kChainTxtRealName : kChainTxtAlias);
    case CallerLayout::kFirstLine:
    case CallerLayout::kPcboardSys:
      break;
  }
  return lines.line(1);
}

}  // namespace

Text readCallerName(const Text& callerFile, const CallerFileLayout& layout,
                    const WrittenNames& written) {
  return readCallerDetails(callerFile, layout, written).name;
}

CallerDetails readCallerDetails(const Text& callerFile, const CallerFileLayout& layout,
                                const WrittenNames& written) {
  return workingOnFile(callerFile, [&] {
    CallerDetails details;
    details.name = layout.layout == CallerLayout::kPcboardSys
                       ? pcbCallerName(callerFile, written)
                       : lineCallerName(callerFile, layout, written, details.node);
    return details;
  });
}

}  // namespace zel
