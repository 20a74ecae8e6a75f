// The usage history read front to back, line by line, in blocks: a million lines
// in bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/files/locked_line_file.h"
#include "foundation/text/text.h"
#include "history/usage_line.h"

namespace zel {

// The line without the carriage return a CR LF line end leaves at its end.
inline std::string_view withoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The lines of the open `file` in order, without their line ends: CR LF as zel
// writes it, and also a line feed or a carriage return alone, as an editor or a
// transfer may have left them. A line longer than any use line could be is given
// cut to its first bytes, which are no use line either. A plain loop over next()
// reads a million lines with no call made through a pointer.
class HistoryLineReader {
 public:
  explicit HistoryLineReader(LockedLineFile& file);
  // The next line into `line` (valid until the next call) and whether a line end
  // follows it: false for a last line that the file ends in without one. False at
  // the end of the file. Throws the read codes.
  bool next(std::string_view& line, bool& ended);

 private:
  void carry(std::string_view bytes);
  void endCarried(std::string_view& line, bool& ended);

  LockedLineFile& file_;
  std::unique_ptr<char[]> block_;
  std::string_view bytes_;  // what is left of the block read last
  std::uint64_t offset_ = 0;
  bool atEnd_ = false;
  std::string carried_;  // the start of a line that runs on into the next block
  bool carrying_ = false;
  bool given_ = false;  // carried_ was given out by the last call
  // A carried line ended by a carriage return at the end of a block: a line feed
  // at the start of the next one belongs to its line end.
  bool endedByReturn_ = false;
};

// Calls `line(std::string_view line, bool ended)` for each line of the open
// `file` in order, as HistoryLineReader gives them. Throws the read codes.
template <typename Line>
void forEachHistoryLine(LockedLineFile& file, Line&& line) {
  HistoryLineReader reader(file);
  std::string_view text;
  bool ended = false;
  while (reader.next(text, ended)) line(text, ended);
}

// What a reading of the history found besides the uses.
struct HistoryFindings {
  long uses = 0;                      // use lines
  long visitEnds = 0;                 // end lines of visits
  long damaged = 0;                   // whole lines that are no use, end or heading
  bool cutLastLine = false;           // the last line has no line end: skipped
  std::optional<int> format;          // the format the first line names; nothing without one
  std::optional<UseMoment> earliest;  // the first and last use in time
  std::optional<UseMoment> latest;
};

// The use lines of the history at `path` in file order, read without a lock,
// and what the reading found besides them. A cut last line is skipped, as every
// reader skips it.
class UsageHistoryReader {
 public:
  // Throws 53 for a missing file and the other open codes.
  explicit UsageHistoryReader(const Text& path);
  // The next use line, valid until the next call; nothing at the end. Throws the
  // read codes.
  std::optional<UsageLineView> nextUse();
  // The next use line or end of a visit, whichever comes first: false at the end.
  // Throws the read codes.
  bool nextUseOrEnd(std::optional<UsageLineView>& use, std::optional<VisitEnd>& end);
  // Closes the file. Throws its close codes.
  HistoryFindings finish();

 private:
  // The next use line into `use`, or, where `end` is given, the next end of a
  // visit into it; false at the end of the file.
  bool next(std::optional<UsageLineView>& use, std::optional<VisitEnd>* end);

  LockedLineFile file_;
  std::optional<HistoryLineReader> lines_;
  HistoryFindings findings_;
  UsageDayCache days_;
  bool first_ = true;
};

// Reads the history at `path` without a lock, calling `use(const UsageLineView&)`
// for each use line in file order. Throws 53 for a missing file and the other
// open and read codes.
template <typename Use>
HistoryFindings readUsageHistory(const Text& path, Use&& use) {
  UsageHistoryReader reader(path);
  while (const std::optional<UsageLineView> parsed = reader.nextUse()) use(*parsed);
  return reader.finish();
}

// The same, calling `end(const VisitEnd&)` too for each end of a visit.
template <typename Use, typename End>
HistoryFindings readUsageHistory(const Text& path, Use&& use, End&& end) {
  UsageHistoryReader reader(path);
  std::optional<UsageLineView> parsed;
  std::optional<VisitEnd> visit;
  while (reader.nextUseOrEnd(parsed, visit)) {
    if (parsed) {
      use(*parsed);
    } else {
      end(*visit);
    }
  }
  return reader.finish();
}

// The same with no use wanted.
HistoryFindings readUsageHistory(const Text& path);

}  // namespace zel
