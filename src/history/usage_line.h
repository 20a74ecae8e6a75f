// One line of the usage history USAGE.LOG, format 1: a comma-separated line that a
// person can read and a spreadsheet can load, ended by CR LF.
//
//   date,time,door,node,caller,ZEL usage log format 1      the first line
//   2026-03-12,09:05:07,3,1,"JOHN SMITH"                   one use
//
//   field   form
//   date    YYYY-MM-DD, local
//   time    HH:MM:SS, 24-hour clock, local
//   door    the door's number, decimal
//   node    the node the drop file states, decimal; empty when it states none
//   caller  the name as ZEL.DAT stores it (cut to 22 bytes) without the blanks that
//           pad it, CP437, always in double quotes; a control byte (0-31, 127), a
//           double quote and a backslash are written \xHH (two upper-case hex
//           digits), so no line end, quote or field separator is ever in it
//
// A line that is not of this form (one cut short by a power cut, say) is no use.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "foundation/text/date_time.h"
#include "foundation/text/text.h"

namespace zel {

// The first line of a history, without its line end.
inline constexpr std::string_view kUsageHistoryHeading =
    "date,time,door,node,caller,ZEL usage log format 1";
inline constexpr int kUsageHistoryFormat = 1;

// Longer than any use line with its CR LF: a longer line is no use line, whatever
// it holds, so that a reader need keep no more of one, whichever way it reads.
inline constexpr std::size_t kLongestHistoryLine = 4096;

// When a use was: the second on the local clock (foundation/date_time.h gives its
// date and time of day).
using UseMoment = std::chrono::local_seconds;

struct UsageUse {
  UseMoment moment{};
  long door = 0;
  Text node;    // decimal digits, or empty
  Text caller;  // CP437, as ZEL.DAT stores it, without the padding blanks
};

// The line of one use, without its line end.
Text usageLineText(const UsageUse& use);

// A line as it is read, its texts still in the file: fast to take apart and to
// count by, with no copying.
struct UsageLineView {
  long day = 0;  // calendar.h's day number
  int hour = 0;
  int minute = 0;
  int second = 0;
  long door = 0;
  std::string_view node;
  std::string_view callerField;  // between the quotes, escapes still in it
};

// The moment of a line's use / of a reading of the clock (the second it is in).
UseMoment momentOf(const UsageLineView& use);
UseMoment momentOf(ClockReading reading);

// The line (without its line end) taken apart; nothing when it is no use line.
std::optional<UsageLineView> parseUsageLine(std::string_view line);

// The day of the line read last, for a reader of many lines: the lines of one day
// come together, and their date is then taken apart once.
struct UsageDayCache {
  char date[10] = {};
  long day = 0;
  bool known = false;
};
std::optional<UsageLineView> parseUsageLine(std::string_view line, UsageDayCache& cache);

// The format a first line names: 1 for kUsageHistoryHeading, the number after
// "format " for a later one; nothing when the line is no heading.
std::optional<int> usageHeadingFormat(std::string_view line);

// The caller's CP437 name of a caller field / the field of a name.
Text callerOfField(std::string_view field);
Text callerField(std::string_view caller);

}  // namespace zel
