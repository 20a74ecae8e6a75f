#include "bbsinput/caller_name.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/files/record_file.h"
#include "foundation/files/text_line_reader.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"

namespace zel {
namespace {

constexpr std::size_t kMostNodeDigits = 5;

// A drop file's name line lies in its first few hundred bytes; no more than this
// is ever read, however large the file or long its lines (the name is cut to 22
// characters anyway), so a damaged or hostile file costs a run no time or memory.
constexpr std::uint64_t kMostBytesRead = 64 * 1024;

// A name in one fixed record: the other bytes are not interpreted.
Text recordCallerName(const Text& callerFile, const NameRecord& layout,
                      const WrittenNames& written) {
  RecordFile file;
  // The BBS's file, only ever read. A missing one means the BBS is misconfigured;
  // creating one would hide that.
  file.openForReading(callerFile, layout.length, written);
  const Text record = file.readRecord(1);
  file.close();
  Text name = middlePart(record, layout.namePosition, layout.nameWidth);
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

// Two names joined by one blank, an empty one left out.
Text joinedName(const Text& first, const Text& last) {
  if (first.empty()) return last;
  if (last.empty()) return first;
  return first + " " + last;
}

// The lines a layout's name and node are read from, taken front to back.
class NameLines {
 public:
  NameLines(const CallerLayoutRow& row, NameChoice choice) {
    const NameChoice chosen = choice == NameChoice::kUsual ? row.usual : choice;
    handle_ = chosen == NameChoice::kAlias ? row.handleLine : 0;
    // A handle that may be missing falls back to the real name, so that is read too.
    const bool real = handle_ == 0 || row.handleMayBeMissing;
    if (real)
      for (const int line : row.realNameLines)
        if (line != 0) wanted_.push_back({line, true, std::nullopt});
    if (handle_ != 0) wanted_.push_back({handle_, !row.handleMayBeMissing, std::nullopt});
    if (row.nodeLine != 0) wanted_.push_back({row.nodeLine, false, std::nullopt});
    std::sort(wanted_.begin(), wanted_.end(),
              [](const Wanted& a, const Wanted& b) { return a.line < b.line; });
  }

  // Reads every wanted line; throws RunError 62 when a needed one is missing.
  void read(DropFileLines& lines) {
    for (Wanted& wanted : wanted_)
      if (wanted.needed || lines.has(wanted.line)) wanted.text = lines.line(wanted.line);
  }

  const std::optional<Text>& text(int line) const {
    static const std::optional<Text> kNone;
    for (const Wanted& wanted : wanted_)
      if (wanted.line == line) return wanted.text;
    return kNone;
  }
  int handle() const { return handle_; }

 private:
  struct Wanted {
    int line;
    bool needed;
    std::optional<Text> text;
  };
  int handle_ = 0;
  std::vector<Wanted> wanted_;
};

Text lineCallerName(const Text& callerFile, const CallerFileLayout& layout,
                    const WrittenNames& written, Text& node) {
  const CallerLayoutRow& row = callerLayoutRow(layout.layout);
  DropFileLines lines(callerFile, row.lineEnds, written);
  NameLines wanted(row, layout.choice);
  wanted.read(lines);
  if (row.nodeInFileName) node = dorinfoNode(callerFile);
  if (const std::optional<Text>& text = wanted.text(row.nodeLine); row.nodeLine != 0 && text)
    node = nodeNumber(*text);
  if (wanted.handle() != 0)
    if (const std::optional<Text>& handle = wanted.text(wanted.handle());
        handle && !handle->empty())
      return *handle;
  if (wanted.handle() != 0 && !row.handleMayBeMissing) return Text();
  Text name;
  for (const int line : row.realNameLines)
    if (line != 0) name = joinedName(name, *wanted.text(line));
  return name;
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
    const NameRecord& record = callerLayoutRow(layout.layout).record;
    details.name = record.length != 0 ? recordCallerName(callerFile, record, written)
                                      : lineCallerName(callerFile, layout, written, details.node);
    return details;
  });
}

}  // namespace zel
