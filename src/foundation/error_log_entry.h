// One entry of ERROR.LOG, which the error handler appends when a run fails and
// zel-setup's log reads back: three lines, each ended by CR LF.
//
//   line     form
//   rule     forty CP437 196 bytes
//   code     MM-DD-YYYY HH:MM:SS, "  Error in ZEL: ", then the code's number text
//            (numberText of the code as a 16-bit signed number: a sign blank and
//            its digits)
//   message  the handler's words for the code (handlerMessage), CP437; empty for
//            most codes
//
// An entry whose message line was never written (a failure of the handler
// itself) ends at its code line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/text/text.h"

namespace zel {

inline constexpr std::size_t kErrorLogRuleLength = 40;

struct LoggedFailure {
  Text date;  // MM-DD-YYYY
  Text time;  // HH:MM:SS
  std::uint16_t code = 0;
  Text message;  // CP437, as logged; empty for most codes
};

// The entry's three lines, without their line ends.
std::array<Text, 3> errorLogEntryLines(const LoggedFailure& entry);

// Whether `line` (without its line end) is the rule that begins an entry.
bool isErrorLogRule(std::string_view line);

// The code line (without its line end) taken apart: its date, time and code,
// the message left empty; nothing when it is no code line.
std::optional<LoggedFailure> parseErrorLogCodeLine(std::string_view line);

}  // namespace zel
