// The UTF-8 twin of an ANSI display file, for callers on UTF-8 terminals: the same
// codes and line ends, every CP437 character as the UTF-8 form of its glyph (the
// control bytes 1-31 as their pictographs, 127 as a house, 0 as a blank). It holds
// no SAUCE record: that record's numbers are bytes, no UTF-8 text, and a terminal
// that takes UTF-8 has no use for its font.
#pragma once

#include <string_view>

#include "bbsinput/display_settings.h"
#include "foundation/text/text.h"

namespace zel {

// `path` with the extension of its last component replaced by ".UTF8ANS" or
// ".UTF8" (or that added where it has none), in lower case where the old
// extension (or else the name) has a lower-case letter and no upper-case one.
Text utf8TwinPath(const Text& path, Utf8Twin twin);

// Turns an ANSI file's bytes into its twin's, piece by piece: an escape sequence
// may end in a later piece than it began.
class Utf8TwinConverter {
 public:
  // Appends the twin of `bytes` to `out`.
  void convert(std::string_view bytes, Text& out);

 private:
  enum class State { kText, kEscape, kSequence };
  State state_ = State::kText;
};

}  // namespace zel
