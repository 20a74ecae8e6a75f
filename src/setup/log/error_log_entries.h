// ERROR.LOG read back whole: the three-line entries that zel's error handler
// appends (foundation/error_log_entry.h), and the lines between them that are none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/error_log_entry.h"
#include "foundation/text/text.h"

namespace zel {

struct ErrorLog {
  std::vector<LoggedFailure> entries;  // oldest first
  std::size_t strayLines = 0;          // lines that belong to no entry
};

// ERROR.LOG's bytes parsed as they come, in pieces of any size, so that a log of
// any length is read in bounded memory. Lines may end in CR LF or in LF alone
// (an edited log); a line that does not fit an entry is counted and skipped, and
// a last entry cut short after its code line keeps an empty message. A line
// longer than any entry's is kept only in part.
class ErrorLogParser {
 public:
  // Each entry, once complete, is given to `take` with the number of stray lines
  // met before it.
  using EntryTaker = std::function<void(LoggedFailure entry, std::size_t strayLinesBefore)>;
  explicit ErrorLogParser(EntryTaker take) : take_(std::move(take)) {}

  // The next bytes of the log.
  void addBytes(std::string_view bytes);
  // The end of the log: a last line without a line end, and a last entry.
  void finish();
  std::size_t strayLines() const { return strayLines_; }

 private:
  void addLine(Text line);

  enum class Expecting { kRule, kCodeLine, kMessage };
  EntryTaker take_;
  Text partialLine_;
  Expecting expecting_ = Expecting::kRule;
  LoggedFailure entry_;
  std::size_t strayLines_ = 0;
};

// The entries of ERROR.LOG's bytes, parsed as above.
ErrorLog errorLogEntries(const Text& bytes);

}  // namespace zel
