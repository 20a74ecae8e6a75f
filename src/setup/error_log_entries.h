// ERROR.LOG read back: the three-line entries that zel's error handler appends
// (a rule of forty CP437 196 bytes; "MM-DD-YYYY HH:MM:SS  Error in ZEL: " and the
// code with its sign blank; the message), each line ended by CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/text.h"

namespace zel {

struct LoggedFailure {
  Text date;  // MM-DD-YYYY
  Text time;  // HH:MM:SS
  std::uint16_t code = 0;
  Text message;  // CP437, as logged; empty for most codes
};

struct ErrorLog {
  std::vector<LoggedFailure> entries;  // oldest first
  std::size_t strayLines = 0;          // lines that belong to no entry
};

// The entries of ERROR.LOG's bytes. Lines may end in CR LF or in LF alone (an
// edited log); a line that does not fit an entry is counted and skipped, and a
// last entry cut short after its code line keeps an empty message.
ErrorLog errorLogEntries(const Text& bytes);

}  // namespace zel
