// The usage history read front to back, line by line, in blocks: a million lines
// in bounded memory.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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

// Calls `line` for each line of the open `file` in order, without its line end:
// CR LF as zel writes it, and also a line feed or a carriage return alone, as an
// editor or a transfer may have left them. `ended` is false for a last line
// that the file ends in without a line end. A line longer than any use line could
// be is given cut to its first bytes, which are no use line either. Throws the
// read codes.
void forEachHistoryLine(LockedLineFile& file,
                        const std::function<void(std::string_view line, bool ended)>& line);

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

// Reads the history at `path` without a lock, calling `use` for each use line in
// file order (nullptr: none). A cut last line is skipped, as every reader skips
// it. Throws 53 for a missing file and the other open and read codes.
HistoryFindings readUsageHistory(const Text& path,
                                 const std::function<void(const UsageLineView&)>& use);

}  // namespace zel
